#include "services/RankItemData.h"
