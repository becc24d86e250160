#pragma once

#include <functional>
#include <string>

// A deal of shapes written as text, for tests that play the real game on a known
// deal (the program reads it from KOLVANE_DEAL in builds with the test hooks; see
// app/TestHooks.cpp). Letters name the shapes (I, O, S, Z, T, J, L), which are
// then dealt in that order, over and over; decimal digits are the seed of the
// shuffled bags (CShapeBag). Gives the matrix's shape source (values 0 to 6: 0 I,
// 1 O, 2 S, 3 Z, 4 T, 5 J, 6 L), or an empty function for any other text.
std::function<int()> ParseShapeDeal(const std::string& text);
