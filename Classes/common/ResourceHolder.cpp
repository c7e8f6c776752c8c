#include "common/ResourceHolder.h"
