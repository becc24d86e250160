#pragma once

#include <cstdint>

// A count that grows whenever a texture or a glyph list that drawings may name
// by address goes away or changes what it draws. Whoever keeps drawings to replay
// later (the retained frame) notes the count when it keeps them and trusts them
// only while the count is the same: a resource made later at a freed address is
// another resource.

// The count now; starts at 0.
uint64_t GetResourceGeneration();
// Called by a resource that goes away or is rebuilt.
void BumpResourceGeneration();
