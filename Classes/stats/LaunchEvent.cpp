/*
 * Sends the node from fetchJson unchanged; an opening has no further members.
 */
#include "stats/LaunchEvent.h"

JSONNode LaunchEvent::getJsonData() const { return fetchJson(); }
