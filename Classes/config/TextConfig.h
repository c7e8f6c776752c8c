#pragma once
// The "text" table.
#include "config/Config.h"
#include "config/TextConfigItem.h"

class TextConfig : public Config<TextConfigItem> {
public:
    // The single instance, made on first use.
    static TextConfig* getConfig();
};
