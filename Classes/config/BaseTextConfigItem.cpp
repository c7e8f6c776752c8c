/*
 * Supplies the empty default text that name rows inherit unless overridden.
 */
#include "config/BaseTextConfigItem.h"

std::string BaseTextConfigItem::getText() const { return std::string(); }
