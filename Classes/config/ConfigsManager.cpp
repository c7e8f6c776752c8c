/*
 * Registers, fills, refreshes and writes back the configuration tables through one map from
 * document key to table. init has to run before a load or a refresh, because both look tables up
 * in that map and pass over a key they do not find. A refresh sends the current version, and a
 * newer reply is merged through update and then saved through dump.
 */
#include "config/ConfigsManager.h"

#include <cstdint>

#include "config/ConfigTables.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "net/Command.h"
#include "net/JSONHelper.h"
#include "net/RequestController.h"
#include "net/ServerInterfaces.h"

ConfigsManager* ConfigsManager::getInstance() {
    static ConfigsManager instance;
    return &instance;
}

ConfigsManager* ConfigsManager::init() {
    if (_initialised) return this;
    // The list expands inside the braces, one key and table pair per entry; calling getConfig also
    // builds a table that does not exist yet.
    _tables = {
#define VG_CONFIG_TABLE(key, Table) {key, Table::getConfig()},
#include "config/ConfigTables.def"
#undef VG_CONFIG_TABLE
    };
    _initialised = true;
    return this;
}

bool ConfigsManager::load(const char* text) {
    if (!text) {
        eng::log("ConfigsManager::load: no text");
        return false;
    }
    JSONNode root;
    if (!JSONNode::parse(text, root)) {
        eng::log("ConfigsManager::load: the configuration document does not parse; no table changed");
        return false;
    }
    // A "version" member in the text is not read back: a saved store of version 7 loads as 0, so a
    // reply of version 1 already counts as newer.
    _version = 0;
    parse(root);
    return true;
}

void ConfigsManager::parse(const JSONNode& root) {
    for (auto it = root.begin(); it != root.end(); ++it) {
        const JSONNode member = *it;
        auto table = _tables.find(member.name());
        if (table != _tables.end()) table->second->init(member.as_array());
    }
}

void ConfigsManager::update(const JSONNode& root) {
    for (auto it = root.begin(); it != root.end(); ++it) {
        const JSONNode member = *it;
        auto table = _tables.find(member.name());
        if (table != _tables.end()) table->second->update(member.as_array());
    }
}

void ConfigsManager::dump(JSONNode& out) const {
    // Built apart and assigned last; the name of the target is copied first so that the assignment
    // does not lose it.
    JSONNode result(JSON_NODE);
    result.set_name(out.name());
    result.push_back(JSONNode("version", _version));
    for (const auto& [key, table] : _tables) {
        JSONNode rows(JSON_ARRAY);
        rows.set_name(key);
        table->dump(rows);
        result.push_back(rows);
    }
    out = result;
}

void ConfigsManager::loadGlobalConfigs() {
    Command* command =
        new Command(ServerInterfaces::CLASS_CONFIG, ServerInterfaces::Functions::LOAD_GLOBAL_CONFIGS, this);
    command->addIntParam("dataversion", _version);
    RequestController::getInstance()->addCommand(command);
}

void ConfigsManager::requestResponsed(const std::string& command, const JSONNode& reply) {
    if (command != REFRESH_COMMAND) return;
    // The store's own version is the fallback, so a reply without the number is not newer and
    // merges nothing.
    const int version = JSONHelper::optInt(reply, "dataversion", _version);
    JSONNode data(JSON_NULL);
    if (reply.type() == JSON_NODE) {
        auto it = reply.find("data");
        if (it != reply.end()) data = *it;
    }
    const bool hasData = (data.type() == JSON_NODE || data.type() == JSON_ARRAY) && !data.empty();
    // At version 5 a reply of 5 is skipped and one of 6 is merged. The version is set before
    // saving because dump writes it into the local copy.
    if (_version < version && hasData) {
        _version = version;
        update(data);
        saveLocal();
    }
    // Runs for old or empty replies too, so the tables are told even when nothing was merged.
    for (const auto& entry : _tables) entry.second->onDataPrepared();
}

bool ConfigsManager::saveLocal() const {
    JSONNode root;
    dump(root);
    const std::string text = root.write();
    // Counts the closing NUL: 300 bytes of text give 301, stored as 2d 01 00 00.
    const uint32_t length = static_cast<uint32_t>(text.size() + 1);
    const unsigned char header[4] = {static_cast<unsigned char>(length & 0xff),
                                     static_cast<unsigned char>((length >> 8) & 0xff),
                                     static_cast<unsigned char>((length >> 16) & 0xff),
                                     static_cast<unsigned char>((length >> 24) & 0xff)};
    // The size is passed explicitly because a zero byte in the header would otherwise end the
    // string early.
    std::string file(reinterpret_cast<const char*>(header), sizeof(header));
    file.append(text.c_str(), text.size() + 1);
    // The shared write replaces the old copy only once the new one is on
    // disk; on failure the old copy stays and the write has said why.
    const std::string path = eng::FileUtils::getInstance()->getWritablePath() + LOCAL_FILE;
    if (!eng::FileUtils::getInstance()->writeFileAtomically(path, file)) {
        eng::log("ConfigsManager: cannot write the local copy %s; the old one stays", path.c_str());
        return false;
    }
    return true;
}
