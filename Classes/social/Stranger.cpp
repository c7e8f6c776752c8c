#include "social/Stranger.h"
