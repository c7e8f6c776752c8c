#pragma once
// The configuration store: the registry of the 37 configuration tables by
// the key of their member in the configuration document, the filling of the
// tables from the document and their refresh from the server.
//
// Text form of the whole store (dump): one object whose first member is
// "version" (a number), then one array member per table in key order, each
// holding one object per row. The local copy written after a refresh is that
// text prefixed by a 4-byte little-endian length (text length + 1) and
// followed by a NUL byte, in "config_local" in the writable directory
// (written through FileUtils::writeFileAtomically, so a failed write leaves
// the earlier copy as it was).
#include <map>
#include <string>

#include "config/BaseConfig.h"
#include "net/RequestControllerObserver.h"
#include "utils/JSONNode.h"

class ConfigsManager : public RequestControllerObserver {
public:
    static constexpr const char* LOCAL_FILE = "config_local";
    static constexpr const char* REFRESH_COMMAND = "Config::loadGlobalConfigs";

    static ConfigsManager* getInstance();

    // Registers the tables on the first call; later calls do nothing. Never
    // clears a table.
    ConfigsManager* init();
    // Parses the document (white space and comments allowed), sets the
    // version to 0 and fills every table the document names. A text that does
    // not parse changes nothing and answers false.
    bool load(const char* text);
    // Each member of the root, in order, whose name is a table key: that
    // table's init with the member taken as an array. Other members are ignored.
    void parse(const JSONNode& root);
    // The same walk, merging (each table's update).
    void update(const JSONNode& root);
    // Empties `out` and writes the store's text form into it.
    void dump(JSONNode& out) const;

    // Queues the refresh command "Config" / "loadGlobalConfigs" with the
    // store's version as "dataversion" and this store as its observer.
    // Nothing in the game calls it.
    void loadGlobalConfigs();
    // The reply to "Config::loadGlobalConfigs": a newer "dataversion" with a
    // non-empty "data" object or array is merged and written to the local
    // copy; then every table's onDataPrepared runs. Other commands are ignored.
    void requestResponsed(const std::string& command, const JSONNode& reply) override;

    int getVersion() const { return _version; }
    bool isInitialised() const { return _initialised; }

private:
    ConfigsManager() = default;
    bool saveLocal() const;

    int _version = 0;
    bool _initialised = false;
    std::map<std::string, BaseConfig*> _tables;  // not owned
};
