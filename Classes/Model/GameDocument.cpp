#include "Model/GameDocument.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <filesystem>

#include "Model/DocIdUtil.h"
#include "Model/PlayerModel.h"
#include "common/Constants.h"
#include "config/AchvNameConfig.h"
#include "config/ItemNameConfig.h"
#include "config/ProjectShowConfig.h"
#include "config/SkillShowConfig.h"
#include "controllers/GameDataChecker.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "net/JSONHelper.h"
#include "social/UsersManager.h"
#include "utils/FileHelper.h"
#include "utils/LocalTime.h"
#include "utils/MD5.h"
#include "utils/Preferences.h"
#include "utils/SecurityUtil.h"

namespace {

const char* const KEY_VERSION = "dv";
const char* const KEY_DATA = "data";
const char* const KEY_CHECK = "check";

const char* const MAP_KEYS[GameDocument::MAP_COUNT + 1] = {"0", "1", "2", "3", "4"};
const char* const RATE_KEYS[2] = {"0", "1"};

bool isSalt(const std::string& salt) {
    return salt.size() == 10 &&
           std::all_of(salt.begin(), salt.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

void deleteAll(std::map<int, EquipDoc*>& map) {
    for (auto& [id, doc] : map) delete doc;
    map.clear();
}

void deleteAll(std::map<int, QuestDoc*>& map) {
    for (auto& [id, doc] : map) delete doc;
    map.clear();
}

void maskEquips(std::map<int, EquipDoc*>& map) {
    for (auto& [id, doc] : map) {
        doc->level = SecurityUtil::doXor(doc->level);
        doc->evo_id = SecurityUtil::doXor(doc->evo_id);
        doc->evo_lv = SecurityUtil::doXor(doc->evo_lv);
        doc->exp = SecurityUtil::doXor(doc->exp);
    }
}

// Whether the first form of `id` (id x 10 + 1) is an int: the ids come from
// the save file and the tables, and one that does not fit is refused.
bool hasFirstForm(int id, const char* section) {
    const long long form = id * 10LL + 1;
    if (form >= INT_MIN && form <= INT_MAX) return true;
    eng::log("GameDocument: \"%s\" id %d has no first form in the int range, skipped", section, id);
    return false;
}

EquipDoc* newEquipDoc(int id, int level, int evoLv) {
    auto* doc = new EquipDoc();
    doc->id = id;
    doc->level = level;
    doc->evo_id = id * 10 + 1;
    doc->evo_lv = evoLv;
    return doc;
}

// "equip", "skill", "achv": each element updates the entry of its id or
// makes one (level 0, first form, evolution level `newEvoLv`).
void readEquipArray(const JSONNode& data, const char* key, std::map<int, EquipDoc*>& map, int newEvoLv) {
    auto array = data.find(key);
    if (array == data.end()) return;
    for (const JSONNode& element : *array) {
        if (element.type() != JSON_NODE || element.find("id") == element.end()) {
            eng::log("GameDocument: an element of \"%s\" without an id is skipped", key);
            continue;
        }
        const int id = JSONHelper::optInt(element, "id", -1);
        if (!map.count(id) && !hasFirstForm(id, key)) continue;
        EquipDoc*& doc = map[id];
        if (!doc) doc = newEquipDoc(id, 0, newEvoLv);
        doc->level = JSONHelper::optInt(element, "level", doc->level);
        doc->evo_id = JSONHelper::optInt(element, "evo_id", doc->evo_id);
        doc->evo_lv = JSONHelper::optInt(element, "evo_lv", doc->evo_lv);
        doc->exp = JSONHelper::optInt(element, "exp", doc->exp);
        doc->soul = JSONHelper::optInt(element, "soul", doc->soul);
    }
}

JSONNode writeEquipArray(const char* key, const std::map<int, EquipDoc*>& map) {
    JSONNode array(JSON_ARRAY);
    array.set_name(key);
    for (const auto& [id, doc] : map) {
        JSONNode element(JSON_NODE);
        element.push_back(JSONNode("id", doc->id));
        element.push_back(JSONNode("level", doc->level));
        element.push_back(JSONNode("evo_id", doc->evo_id));
        element.push_back(JSONNode("evo_lv", doc->evo_lv));
        element.push_back(JSONNode("exp", doc->exp));
        element.push_back(JSONNode("soul", doc->soul));
        array.push_back(element);
    }
    return array;
}

JSONNode object(const std::string& name) {
    JSONNode node(JSON_NODE);
    node.set_name(name);
    return node;
}

// A Facebook id as a file name part: kept when it is plain (letters, digits,
// '_' and '-', at most 64), otherwise its MD5, so that no id can reach
// another path.
std::string accountTag(const std::string& facebookId) {
    if (facebookId.empty()) return GameDocument::DEVICE_ACCOUNT;
    const bool plain = facebookId.size() <= 64 && std::all_of(facebookId.begin(), facebookId.end(), [](char c) {
                           return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
                       });
    return plain ? facebookId : md5(facebookId);
}

}  // namespace

class GameDocument::LoadingScope {
public:
    explicit LoadingScope(GameDocument* doc) : m_doc(doc) {
        std::lock_guard<std::mutex> guard(m_doc->m_lock);
        m_previous = m_doc->m_loading;
        m_doc->m_loading = true;
    }
    ~LoadingScope() {
        std::lock_guard<std::mutex> guard(m_doc->m_lock);
        m_doc->m_loading = m_previous;
    }

private:
    GameDocument* m_doc;
    bool m_previous = false;
};

class GameDocument::UnmaskedScope {
public:
    explicit UnmaskedScope(GameDocument* doc) : m_doc(doc) { m_doc->doXor(); }
    ~UnmaskedScope() { m_doc->doXor(); }

private:
    GameDocument* m_doc;
};

GameDocument* GameDocument::getInstance() {
    static GameDocument instance;
    return &instance;
}

GameDocument::GameDocument() : m_giftpackCooldown(Constants::GIFTPACK_NO_PURCHASE_CD) {
    for (int map = 0; map <= MAP_COUNT; ++map) {
        m_battleLv[map] = 1;
        m_battleCapacity[map] = 50;
    }
    refreshPaths();
}

GameDocument::~GameDocument() { clear(); }

void GameDocument::refreshPaths() {
    m_docPath = eng::FileUtils::getInstance()->getWritablePath() + DOC_FILE;
    m_tmpPath = m_docPath + TMP_SUFFIX;
}

bool GameDocument::isLoaded() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_loaded;
}

std::string GameDocument::getCheck(const std::string& text) const {
    std::string salt = Preferences::sharedPreferences()->getStringForKey(SETTINGS_CHECK_SALT, DEFAULT_CHECK_SALT);
    if (!isSalt(salt)) {
        eng::log("GameDocument: setting %s is not 10 lower-case letters; the built-in salt is used",
                 SETTINGS_CHECK_SALT);
        salt = DEFAULT_CHECK_SALT;
    }
    return md5(text + salt);
}

// ---------------------------------------------------------------- masking

void GameDocument::doXor() {
    m_playerSaver.doXor();
    maskEquips(m_equips);
    maskEquips(m_skills);
    for (auto& [id, count] : m_materials) count = SecurityUtil::doXor(count);
    for (int map = 1; map <= MAP_COUNT; ++map) {
        m_battleLv[map] = SecurityUtil::doXor(m_battleLv[map]);
        m_battleCapacity[map] = SecurityUtil::doXor(m_battleCapacity[map]);
    }
}

// ---------------------------------------------------------------- life cycle

void GameDocument::clear() {
    deleteAll(m_equips);
    deleteAll(m_skills);
    deleteAll(m_achvs);
    deleteAll(m_dailyQuests);
    m_shopItems.clear();
    // The materials keep their entries until the table defaults rebuild them.
    for (auto& rates : m_difficultRates) rates[0] = rates[1] = 0;
    m_dailyQuestUpdateTime = 0;
    m_questRefresh = false;
    m_questFinish = false;
    for (int map = 0; map <= MAP_COUNT; ++map) {
        m_battleLv[map] = 1;
        m_battleCapacity[map] = 50;
    }
    m_globalRank = -1;
    m_friendRank = -1;
    m_giftpackAppearTime = 0;
    m_bowpackAppearTime = 0;
    m_giftpackType = 0;
    m_giftpackLevel = 1;
    m_giftpackNobuyTimes = 0;
    m_giftpackCooldown = Constants::GIFTPACK_NO_PURCHASE_CD;
    m_giftpackVisible = true;
    m_videoAdUpdateTime = 0;
    m_facebookLogin = false;
    m_facebookId.clear();
    m_facebookName.clear();
    m_shopUpdateTime = 0;
    m_playerSaver.clear();
    m_adSaver.clear();
    m_newbieSaver.clear();
}

void GameDocument::loadDefaults() {
    for (const SkillShowConfigItem* row : SkillShowConfig::getConfig()->getItems()) {
        const int id = row->getConfigId();
        if (!m_skills.count(id) && hasFirstForm(id, "skill")) m_skills[id] = newEquipDoc(id, 0, 1);
    }
    for (const ProjectShowConfigItem* row : ProjectShowConfig::getConfig()->getItems()) {
        const int id = row->getConfigId();
        if (!m_equips.count(id) && hasFirstForm(id, "equip")) {
            m_equips[id] = newEquipDoc(id, row->getUnlockStage() == 0 ? 1 : 0, 1);
        }
    }
    m_materials.clear();
    for (const ItemNameConfigItem* row : ItemNameConfig::getConfig()->getItems()) m_materials[row->getConfigId()] = 0;
    for (const AchvNameConfigItem* row : AchvNameConfig::getConfig()->getItems()) {
        const int id = row->getConfigId();
        if (!m_achvs.count(id) && hasFirstForm(id, "achv")) m_achvs[id] = newEquipDoc(id, 0, 0);
    }
}

void GameDocument::init() {
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_loading = true;
    }
    load();
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_loading = false;
    }
    {
        UnmaskedScope plain(this);
        GameDataChecker().check(this);
    }
    save(false);
}

void GameDocument::resetForTests() {
    clear();
    m_materials.clear();
    m_newbieSaver.resetForTests();
    m_pendingCopies.clear();
    m_replaced = false;
    m_lastSaveOk = true;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_loading = false;
        m_loaded = false;
    }
    refreshPaths();
}

bool GameDocument::readCandidate(const std::string& path, std::string& text, bool& tooLong) const {
    tooLong = false;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    const int64_t size = eng::FileUtils::getInstance()->getFileSize(path);
    if (size > static_cast<int64_t>(MAX_TEXT_SIZE)) {
        tooLong = true;
        return true;
    }
    if (!eng::FileUtils::getInstance()->readFile(path, text)) {
        eng::log("GameDocument: %s could not be read", path.c_str());
        text.clear();
    }
    return true;
}

void GameDocument::keepAside(const std::string& path) const {
    auto* files = eng::FileUtils::getInstance();
    const std::string base = path + REFUSED_SUFFIX + std::to_string(LocalTime::getInstance()->getCurrentTime());
    std::string target = base;
    for (int n = 1; files->isFileExist(target) || files->isDirectoryExist(target); ++n) {
        target = base + "-" + std::to_string(n);
    }
    if (files->renameFile(path, target)) {
        eng::log("GameDocument: refused %s kept as %s", path.c_str(), target.c_str());
    } else {
        eng::log("GameDocument: refused %s could not be kept aside", path.c_str());
    }
}

void GameDocument::load() {
    refreshPaths();
    bool accepted = false;
    for (const std::string* path : {&m_docPath, &m_tmpPath}) {
        std::string text;
        bool tooLong = false;
        if (!readCandidate(*path, text, tooLong)) continue;
        if (tooLong) {
            eng::log("GameDocument: %s is longer than %zu bytes, refused", path->c_str(), MAX_TEXT_SIZE);
        } else if (loadByData(text)) {
            accepted = true;
            break;
        }
        keepAside(*path);
    }
    if (!accepted) initNewDoc();
    std::lock_guard<std::mutex> guard(m_lock);
    m_loaded = true;
}

bool GameDocument::examine(const std::string& text, JSONNode& data, std::string& dataText) const {
    if (text.size() > MAX_TEXT_SIZE) {
        eng::log("GameDocument: a text of %zu bytes is refused", text.size());
        return false;
    }
    // Compact text only: the check is over what the JSON layer writes.
    JSONNode root;
    if (!JSONNode::validate(text, false) || !JSONNode::parse(text, root)) {
        eng::log("GameDocument: the text is not compact JSON, refused");
        return false;
    }
    if (root.type() != JSON_NODE) {
        eng::log("GameDocument: the text is not a JSON object, refused");
        return false;
    }
    if (root.find(KEY_VERSION) == root.end()) {
        data = root;
        dataText = text;
        return true;
    }
    auto member = root.find(KEY_DATA);
    const JSONNode dataNode = member == root.end() ? JSONNode(JSON_NULL) : *member;
    std::string written = dataNode.write();
    if (getCheck(written) != JSONHelper::optString(root, KEY_CHECK)) {
        eng::log("GameDocument: the check value does not match, refused");
        return false;
    }
    data = dataNode;
    dataText = std::move(written);
    return true;
}

bool GameDocument::loadByData(const std::string& text) {
    LoadingScope loading(this);
    clear();
    loadDefaults();
    JSONNode data;
    std::string dataText;
    if (!examine(text, data, dataText)) {
        doXor();
        return false;
    }
    readData(data);
    m_adSaver.load(data);
    m_playerSaver.load(data);
    m_newbieSaver.load(data);
    doXor();
    return true;
}

void GameDocument::readData(const JSONNode& data) {
    readEquipArray(data, "equip", m_equips, 1);
    readEquipArray(data, "skill", m_skills, 1);
    readEquipArray(data, "achv", m_achvs, 0);

    auto materials = data.find("material");
    if (materials != data.end()) {
        for (const JSONNode& member : *materials) {
            int id = 0;
            if (DocIdUtil::parse(member.name(), id)) m_materials[id] = member.as_int();
        }
    }

    auto difficult = data.find("difficult");
    if (difficult != data.end()) {
        for (int kind = 0; kind < 2; ++kind) {
            auto rates = (*difficult).find(RATE_KEYS[kind]);
            if (rates == (*difficult).end()) continue;
            for (int slot = 0; slot < 2; ++slot) {
                auto rate = (*rates).find(RATE_KEYS[slot]);
                if (rate != (*rates).end()) m_difficultRates[kind][slot] = (*rate).as_int();
            }
        }
    }

    if (data.find("shop") != data.end()) {
        const JSONNode shop = JSONHelper::opt(data, "shop");
        auto items = shop.find("items");
        if (items != shop.end()) {
            for (const JSONNode& member : *items) {
                int id = 0;
                if (DocIdUtil::parse(member.name(), id)) m_shopItems[id] = member.as_bool();
            }
        }
        m_shopUpdateTime = JSONHelper::optInt(shop, "updatetime", 0);
    }

    if (data.find("quest") != data.end()) {
        const JSONNode quest = JSONHelper::opt(data, "quest");
        auto daily = quest.find("daily");
        if (daily != quest.end()) {
            deleteAll(m_dailyQuests);
            for (const JSONNode& member : *daily) {
                int key = 0;
                if (!DocIdUtil::parse(member.name(), key)) continue;
                auto* doc = new QuestDoc();
                doc->id = JSONHelper::optInt(member, "id", -1);
                doc->progress = JSONHelper::optInt(member, "progress", -1);
                doc->target = JSONHelper::optInt(member, "target", -1);
                doc->reward = JSONHelper::optInt(member, "reward", -1);
                doc->taked = JSONHelper::optBool(member, "taked", false);
                doc->finished = JSONHelper::optBool(member, "finished", false);
                delete m_dailyQuests[key];  // a repeated key keeps its last value
                m_dailyQuests[key] = doc;
            }
        }
        m_dailyQuestUpdateTime = JSONHelper::optInt(quest, "updatetime", -1);
        m_questRefresh = JSONHelper::optBool(quest, "refresh", false);
        m_questFinish = JSONHelper::optBool(quest, "finish", false);
    }

    if (data.find("battle") != data.end()) {
        const JSONNode battle = JSONHelper::opt(data, "battle");
        m_globalRank = JSONHelper::optInt(battle, "global_rank", -1);
        m_friendRank = JSONHelper::optInt(battle, "friend_rank", -1);
        for (int map = 1; map <= MAP_COUNT; ++map) {
            if (battle.find(MAP_KEYS[map]) == battle.end()) continue;
            const JSONNode entry = JSONHelper::opt(battle, MAP_KEYS[map]);
            m_battleLv[map] = JSONHelper::optInt(entry, "battle_lv", 1);
            m_battleCapacity[map] = JSONHelper::optInt(entry, "battle_capacity", 30);
        }
    }

    if (data.find("giftpack") != data.end()) {
        const JSONNode giftpack = JSONHelper::opt(data, "giftpack");
        m_giftpackAppearTime = JSONHelper::optLong(giftpack, "appear", 0);
        m_giftpackType = JSONHelper::optInt(giftpack, "type", 0);
        m_bowpackAppearTime = JSONHelper::optLong(giftpack, "bowpack_appear", 0);
        m_giftpackLevel = JSONHelper::optInt(giftpack, "level", 1);
        m_giftpackNobuyTimes = JSONHelper::optInt(giftpack, "nobuy", 0);
        m_giftpackCooldown = JSONHelper::optInt(giftpack, "cd", Constants::GIFTPACK_NO_PURCHASE_CD);
        m_giftpackVisible = JSONHelper::optBool(giftpack, "visible", true);
    }

    if (data.find("facebook") != data.end()) {
        const JSONNode facebook = JSONHelper::opt(data, "facebook");
        m_facebookId = JSONHelper::optString(facebook, "id");
        m_facebookName = JSONHelper::optString(facebook, "name");
        m_facebookLogin = JSONHelper::optBool(facebook, "is_login", false);
    }
}

void GameDocument::initNewDoc() {
    LoadingScope loading(this);
    clear();
    loadDefaults();
    m_playerSaver.loadNew();
    m_adSaver.loadNew();
    m_newbieSaver.loadNew();

    EquipDoc*& bow = m_equips[11];
    if (!bow) bow = newEquipDoc(11, 1, 1);
    bow->level = 1;

    int capacity = PlayerModel::getInstance()->getBattleBaseTime(1);
    if (capacity < 0) {
        eng::log("GameDocument: no versus level 1 in the configuration; battle capacity 50");
        capacity = 50;
    }
    for (int map = 0; map <= MAP_COUNT; ++map) {
        m_battleLv[map] = 1;
        m_battleCapacity[map] = capacity;
    }
    m_giftpackType = 3;
    m_giftpackAppearTime = 0;
    m_bowpackAppearTime = 0;
    m_giftpackLevel = 1;
    m_giftpackNobuyTimes = 0;
    doXor();
}

// ---------------------------------------------------------------- writing

JSONNode GameDocument::buildData() const {
    JSONNode data = object(KEY_DATA);
    data.push_back(writeEquipArray("equip", m_equips));
    data.push_back(writeEquipArray("skill", m_skills));
    data.push_back(writeEquipArray("achv", m_achvs));

    JSONNode material = object("material");
    for (const auto& [id, count] : m_materials) material.push_back(JSONNode(std::to_string(id), count));
    data.push_back(material);

    JSONNode shop = object("shop");
    JSONNode items = object("items");
    for (const auto& [id, available] : m_shopItems) items.push_back(JSONNode(std::to_string(id), available));
    shop.push_back(items);
    shop.push_back(JSONNode("updatetime", m_shopUpdateTime));
    data.push_back(shop);

    JSONNode quest = object("quest");
    JSONNode daily = object("daily");
    for (const auto& [key, doc] : m_dailyQuests) {
        JSONNode entry = object(std::to_string(key));
        entry.push_back(JSONNode("id", doc->id));
        entry.push_back(JSONNode("progress", doc->progress));
        entry.push_back(JSONNode("target", doc->target));
        entry.push_back(JSONNode("reward", doc->reward));
        entry.push_back(JSONNode("taked", doc->taked));
        entry.push_back(JSONNode("finished", doc->finished));
        daily.push_back(entry);
    }
    quest.push_back(daily);
    quest.push_back(JSONNode("updatetime", m_dailyQuestUpdateTime));
    quest.push_back(JSONNode("refresh", m_questRefresh));
    quest.push_back(JSONNode("finish", m_questFinish));
    data.push_back(quest);

    JSONNode battle = object("battle");
    for (int map = 1; map <= MAP_COUNT; ++map) {
        JSONNode entry = object(MAP_KEYS[map]);
        entry.push_back(JSONNode("battle_lv", m_battleLv[map]));
        entry.push_back(JSONNode("battle_capacity", m_battleCapacity[map]));
        battle.push_back(entry);
    }
    battle.push_back(JSONNode("global_rank", m_globalRank));
    battle.push_back(JSONNode("friend_rank", m_friendRank));
    data.push_back(battle);

    JSONNode difficult = object("difficult");
    for (int kind = 0; kind < 2; ++kind) {
        JSONNode rates = object(RATE_KEYS[kind]);
        for (int slot = 0; slot < 2; ++slot) rates.push_back(JSONNode(RATE_KEYS[slot], m_difficultRates[kind][slot]));
        difficult.push_back(rates);
    }
    data.push_back(difficult);

    JSONNode giftpack = object("giftpack");
    giftpack.push_back(JSONNode("appear", m_giftpackAppearTime));
    giftpack.push_back(JSONNode("type", m_giftpackType));
    giftpack.push_back(JSONNode("bowpack_appear", m_bowpackAppearTime));
    giftpack.push_back(JSONNode("level", m_giftpackLevel));
    giftpack.push_back(JSONNode("nobuy", m_giftpackNobuyTimes));
    giftpack.push_back(JSONNode("cd", m_giftpackCooldown));
    giftpack.push_back(JSONNode("visible", m_giftpackVisible ? 1 : 0));
    data.push_back(giftpack);

    JSONNode facebook = object("facebook");
    facebook.push_back(JSONNode("id", m_facebookId));
    facebook.push_back(JSONNode("name", m_facebookName));
    facebook.push_back(JSONNode("is_login", m_facebookLogin));
    data.push_back(facebook);

    m_playerSaver.save(data);
    m_adSaver.save(data);
    m_newbieSaver.save(data);
    return data;
}

JSONNode GameDocument::buildRoot() const {
    const JSONNode data = buildData();
    JSONNode root(JSON_NODE);
    root.push_back(JSONNode(KEY_VERSION, DOC_VERSION));
    root.push_back(data);
    root.push_back(JSONNode(KEY_CHECK, getCheck(data.write())));
    return root;
}

std::string GameDocument::save(bool toString) {
    {
        std::lock_guard<std::mutex> guard(m_lock);
        if (m_loading || !m_loaded) return std::string();
    }
    std::string text;
    {
        UnmaskedScope plain(this);
        text = buildRoot().write();
    }
    if (toString) return text;

    // A replaced local document must be on disk before its file is reused.
    if (!writePendingAccountCopies()) {
        m_lastSaveOk = false;
        eng::log("GameDocument: %s not written while the replaced local document is not kept", m_docPath.c_str());
        return std::string();
    }
    m_lastSaveOk = FileHelper::write(m_docPath, text);
    if (!m_lastSaveOk) eng::log("GameDocument: the document was not saved; the previous file stays");
    return std::string();
}

// ---------------------------------------------------------------- server copy

std::string GameDocument::accountCopyPath() const {
    return eng::FileUtils::getInstance()->getWritablePath() + ACCOUNT_COPY_PREFIX + accountTag(m_facebookId) +
           ACCOUNT_COPY_SUFFIX;
}

bool GameDocument::writePendingAccountCopies() {
    for (auto it = m_pendingCopies.begin(); it != m_pendingCopies.end();) {
        if (!FileHelper::write(it->first, it->second)) return false;
        eng::log("GameDocument: the replaced local document is kept as %s", it->first.c_str());
        it = m_pendingCopies.erase(it);
    }
    return true;
}

bool GameDocument::onServerDataLoaded(const std::string& text) {
    User* user = UsersManager::getInstance()->getUser();
    const std::string userId = user->getFacebookId();
    const std::string userName = user->getFacebookName();

    JSONNode candidateData;
    std::string candidate;
    const bool hasCandidate = examine(text, candidateData, candidate);
    int serverStage = 1;
    if (hasCandidate && candidateData.find(PlayerSaver::KEY_NAME) != candidateData.end()) {
        serverStage = JSONHelper::optInt(JSONHelper::opt(candidateData, PlayerSaver::KEY_NAME), PlayerSaver::KEY_STAGE, -1);
    }

    const bool otherAccount = !m_facebookId.empty() && m_facebookId != userId;
    const bool takeServer = otherAccount || (hasCandidate && serverStage > getStageId());
    m_replaced = takeServer;
    if (takeServer) {
        // Progress made on this device stays on disk under its account.
        const std::string local = save(true);
        if (!local.empty()) m_pendingCopies[accountCopyPath()] = local;
        bool loaded = hasCandidate && loadByData(candidate);
        if (!loaded) initNewDoc();
    }
    m_facebookId = userId;
    m_facebookName = userName;
    m_facebookLogin = true;
    save(false);
    return m_lastSaveOk;
}

// ---------------------------------------------------------------- accessors

int GameDocument::getPositionEquip(int position, int kind) {
    PlayerEquippedSaver* equipped = m_playerSaver.getEquippedSaver();
    if (kind == 1) return equipped->getBow(position);
    if (kind == 2) return equipped->getTurret(position);
    return 0;
}

void GameDocument::setPositionEquip(int position, int kind, int id) {
    PlayerEquippedSaver* equipped = m_playerSaver.getEquippedSaver();
    if (kind == 1) equipped->setBow(position, id);
    if (kind == 2) equipped->setTurret(position, id);
    save(false);
}

int GameDocument::getDifficultRate(int kind, int slot) const {
    if (!isRateSlot(kind, slot)) {
        eng::log("GameDocument: no difficulty rate %d/%d", kind, slot);
        return 0;
    }
    return m_difficultRates[kind][slot];
}

void GameDocument::setDifficultRate(int kind, int slot, int value) {
    if (!isRateSlot(kind, slot)) {
        eng::log("GameDocument: no difficulty rate %d/%d", kind, slot);
        return;
    }
    m_difficultRates[kind][slot] = value;
}

int GameDocument::getBattleLv(int map) const {
    if (map == 0) return m_battleLv[0];
    if (!isMap(map)) {
        eng::log("GameDocument: no versus map %d", map);
        return 0;
    }
    return SecurityUtil::doXor(m_battleLv[map]);
}

void GameDocument::setBattleLv(int map, int level) {
    if (!isMap(map)) {
        eng::log("GameDocument: no versus map %d", map);
        return;
    }
    m_battleLv[map] = SecurityUtil::doXor(level);
}

int GameDocument::getBattleCapacity(int map) const {
    if (map == 0) return m_battleCapacity[0];
    if (!isMap(map)) {
        eng::log("GameDocument: no versus map %d", map);
        return 0;
    }
    return SecurityUtil::doXor(m_battleCapacity[map]);
}

void GameDocument::setBattleCapacity(int map, int capacity) {
    if (!isMap(map)) {
        eng::log("GameDocument: no versus map %d", map);
        return;
    }
    m_battleCapacity[map] = SecurityUtil::doXor(capacity);
}
