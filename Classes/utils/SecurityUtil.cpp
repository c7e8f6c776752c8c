/*
 * Holds the one key all masking shares; changing it garbles values already masked.
 */
#include "utils/SecurityUtil.h"

int SecurityUtil::_xorKey = 0;
