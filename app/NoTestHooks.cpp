/*
 * Chooses no test switches: the hooks come back default-made, with empty functions.
 */
#include "app/TestHooks.h"

STestHooks ChooseTestHooks()
{
    return {};
}
