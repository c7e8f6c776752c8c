/*
 * Sends the node from fetchJson unchanged; a login adds nothing.
 */
#include "stats/LoginEvent.h"

JSONNode LoginEvent::getJsonData() const { return fetchJson(); }
