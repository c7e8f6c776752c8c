#pragma once
// A point or vector of two floats in a layer's coordinates.
#include "engine/base/Geometry.h"

using PointF = eng::Vec2;
