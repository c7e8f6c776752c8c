/*
 * Defines the two event names that the header only declares.
 */
#include "common/Constants.h"

const char* const Constants::EVENT_VIDEOAD_CHECK = "event_videoad_check";
const char* const Constants::EVENT_VIDEOAD_COMPLETE = "event_videoad_complete";
