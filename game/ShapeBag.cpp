/*
 * Deals m_values from front to back and reshuffles them in place once the last is out.
 */
#include "game/ShapeBag.h"

#include <algorithm>

CShapeBag::CShapeBag(uint32_t seed) : m_generator(seed) {}

int CShapeBag::operator()()
{
    if (m_dealt == static_cast<int>(m_values.size()))
    {
        std::shuffle(m_values.begin(), m_values.end(), m_generator);
        m_dealt = 0;
    }
    return m_values[m_dealt++];
}
