#pragma once
// The operations that change a level: moves and other transforms, deletions, and construction.
#include "model/construction.h"
#include "model/deletion.h"
#include "model/distribution.h"
#include "model/stitching.h"
#include "model/transform.h"
