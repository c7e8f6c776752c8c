#include "Model/GameDocument.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstring>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>

#include "Model/DocFieldMacros.h"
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

// The root as save() writes it: {"dv":1,"data":<data>,"check":"<32 hex>"}.
constexpr std::string_view ROOT_HEAD = "{\"dv\":1,\"data\":";
constexpr std::string_view CHECK_HEAD = ",\"check\":\"";
static_assert(GameDocument::DOC_VERSION == 1, "ROOT_HEAD spells the version");
constexpr std::size_t CHECK_SIZE = 32;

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

void maskEquip(EquipDoc& doc) {
    doc.level = SecurityUtil::doXor(doc.level);
    doc.evo_id = SecurityUtil::doXor(doc.evo_id);
    doc.evo_lv = SecurityUtil::doXor(doc.evo_lv);
    doc.exp = SecurityUtil::doXor(doc.exp);
}

void maskEquips(std::map<int, EquipDoc*>& map) {
    for (auto& [id, doc] : map) maskEquip(*doc);
}

// Whether the first form of `id` (id x 10 + 1) is an int: the ids come from
// the save file and the tables, and one that does not fit is refused.
bool hasFirstForm(int id, const std::string& section) {
    const long long form = id * 10LL + 1;
    if (form >= INT_MIN && form <= INT_MAX) return true;
    eng::log("GameDocument: \"%s\" id %d has no first form in the int range, skipped", section.c_str(), id);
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
void readEquipArray(const JSONNode& array, std::map<int, EquipDoc*>& map, int newEvoLv) {
    const std::string& key = array.name();
    for (const JSONNode& element : array) {
        if (element.type() != JSON_NODE || element.find("id") == element.end()) {
            eng::log("GameDocument: an element of \"%s\" without an id is skipped", key.c_str());
            continue;
        }
        const int id = JSONHelper::optInt(element, "id", -1);
        if (!map.count(id) && !hasFirstForm(id, key)) continue;
        EquipDoc*& doc = map[id];
        if (!doc) doc = newEquipDoc(id, 0, newEvoLv);
        VG_DOC_READ(EQUIP_DOC_FIELDS, element, *doc);
    }
}

// One element of "equip", "skill" or "achv": its object's text.
std::string equipElement(const EquipDoc& doc) {
    std::string text;
    JSONWriter out(text);
    out.beginObject();
    VG_DOC_WRITE(EQUIP_DOC_FIELDS, doc, out);
    out.endObject();
    return text;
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

// The kinds of the document's own members (see Model/DocFieldMacros.h).
namespace docfields {
void readEquips(const JSONNode& v, std::map<int, EquipDoc*>& map) { readEquipArray(v, map, 1); }
void readAchvs(const JSONNode& v, std::map<int, EquipDoc*>& map) { readEquipArray(v, map, 0); }
// Present: the quests are replaced by those of the text, each under its key
// (a repeated key keeps its last value).
void readQuestMap(const JSONNode& v, std::map<int, QuestDoc*>& map) {
    deleteAll(map);
    for (const JSONNode& member : v) {
        int key = 0;
        if (!DocIdUtil::parse(member.name(), key)) continue;
        auto* doc = new QuestDoc();
        VG_DOC_READ(QUEST_DOC_FIELDS, member, *doc);
        delete map[key];
        map[key] = doc;
    }
}
void writeQuestMap(JSONWriter& out, const char* key, const std::map<int, QuestDoc*>& map) {
    out.key(key).beginObject();
    for (const auto& [id, doc] : map) {
        out.key(std::to_string(id)).beginObject();
        VG_DOC_WRITE(QUEST_DOC_FIELDS, *doc, out);
        out.endObject();
    }
    out.endObject();
}
void writeEquips(JSONWriter& out, const char* key, const std::map<int, EquipDoc*>& map) {
    out.key(key).beginArray();
    for (const auto& [id, doc] : map) {
        out.beginObject();
        VG_DOC_WRITE(EQUIP_DOC_FIELDS, *doc, out);
        out.endObject();
    }
    out.endArray();
}
void writeAchvs(JSONWriter& out, const char* key, const std::map<int, EquipDoc*>& map) { writeEquips(out, key, map); }
// The savers write their own section (under the name in the list).
template <class Saver>
void writeSaver(JSONWriter& out, const char*, const Saver& saver) {
    saver.save(out);
}
}  // namespace docfields

#define SHOP_FIELDS(X)                                        \
    X("items", items, BoolMap, VG_DOC_KEEP)                   \
    X("updatetime", updateTime, Int, 0)                       \
    X("orders", orders, BoolMap, VG_DOC_KEEP)                 \
    X("nextorder", nextOrder, Int, 1)
VG_DOC_SECTION(GameDocument::Shop, SHOP_FIELDS)

#define QUEST_FIELDS(X)                          \
    X("daily", daily, QuestMap, VG_DOC_KEEP)     \
    X("updatetime", updateTime, Int, -1)         \
    X("refresh", refresh, Bool, false)           \
    X("finish", finish, Bool, false)
VG_DOC_SECTION(GameDocument::Quest, QUEST_FIELDS)

#define VERSUS_MAP_FIELDS(X) X("battle_lv", level, Int, 1) X("battle_capacity", capacity, Int, 30)
VG_DOC_SECTION(GameDocument::VersusMap, VERSUS_MAP_FIELDS)

// Maps 1 to 4; a map absent from the text keeps its value.
#define BATTLE_FIELDS(X)                           \
    X("1", maps[1], Section, VG_DOC_KEEP)          \
    X("2", maps[2], Section, VG_DOC_KEEP)          \
    X("3", maps[3], Section, VG_DOC_KEEP)          \
    X("4", maps[4], Section, VG_DOC_KEEP)          \
    X("global_rank", globalRank, Int, -1)          \
    X("friend_rank", friendRank, Int, -1)
static_assert(GameDocument::MAP_COUNT == 4, "BATTLE_FIELDS names every map");
VG_DOC_SECTION(GameDocument::Battle, BATTLE_FIELDS)

// Stage kind 0 normal, 1 boss; slots 0 and 1. Absent members keep their value.
#define RATE_FIELDS(X) X("0", slot[0], Int, VG_DOC_KEEP) X("1", slot[1], Int, VG_DOC_KEEP)
VG_DOC_SECTION(GameDocument::RateKind, RATE_FIELDS)
#define DIFFICULT_FIELDS(X) X("0", kind[0], Section, VG_DOC_KEEP) X("1", kind[1], Section, VG_DOC_KEEP)
VG_DOC_SECTION(GameDocument::Difficult, DIFFICULT_FIELDS)

#define GIFTPACK_FIELDS(X)                                           \
    X("appear", appear, Long, 0)                                     \
    X("type", type, Int, 0)                                          \
    X("bowpack_appear", bowpackAppear, Long, 0)                      \
    X("level", level, Int, 1)                                        \
    X("nobuy", nobuy, Int, 0)                                        \
    X("cd", cooldown, Int, Constants::GIFTPACK_NO_PURCHASE_CD)       \
    X("visible", visible, Flag, true)
VG_DOC_SECTION(GameDocument::Giftpack, GIFTPACK_FIELDS)

#define FACEBOOK_FIELDS(X) X("id", id, String, "") X("name", name, String, "") X("is_login", login, Bool, false)
VG_DOC_SECTION(GameDocument::Facebook, FACEBOOK_FIELDS)

// The document's own members of the data object, in the order of the file:
// the three arrays, then the sections; "info", "ad" and "newbie" follow,
// written by their savers. A member absent from the text leaves the defaults.
// Every member is written through its kept text (GameDocument::updateTexts).
#define GAME_DOCUMENT_ARRAYS(X)                 \
    X("equip", _equips, Equips, VG_DOC_KEEP)    \
    X("skill", _skills, Equips, VG_DOC_KEEP)    \
    X("achv", _achvs, Achvs, VG_DOC_KEEP)
#define GAME_DOCUMENT_SECTIONS(X)                       \
    X("material", _materials, IntMap, VG_DOC_KEEP)      \
    X("shop", _shop, Section, VG_DOC_KEEP)              \
    X("quest", _quest, Section, VG_DOC_KEEP)            \
    X("battle", _battle, Section, VG_DOC_KEEP)          \
    X("difficult", _difficult, Section, VG_DOC_KEEP)    \
    X("giftpack", _giftpack, Section, VG_DOC_KEEP)      \
    X("facebook", _facebook, Section, VG_DOC_KEEP)
#define GAME_DOCUMENT_FIELDS(X) GAME_DOCUMENT_ARRAYS(X) GAME_DOCUMENT_SECTIONS(X)
// Every member of the data object in the order of the file, the savers'
// sections last (they read themselves, see loadByData).
#define GAME_DOCUMENT_SAVERS(X)                      \
    X("info", _playerSaver, Saver, VG_DOC_KEEP)      \
    X("ad", _adSaver, Saver, VG_DOC_KEEP)            \
    X("newbie", _newbieSaver, Saver, VG_DOC_KEEP)
#define GAME_DOCUMENT_MEMBERS(X) GAME_DOCUMENT_FIELDS(X) GAME_DOCUMENT_SAVERS(X)

namespace {

// The values (as stored) a member's kept text was written from: when they
// are the same at the next save, so is the text. The default keeps a copy of the
// whole value and compares every member of it, written or not.
template <class Value>
struct KeptValues {
    std::optional<Value> values;
    bool same(const Value& current) const { return values && *values == current; }
    void take(const Value& current) { values.emplace(current); }
};

// An id map of plain values is kept as a flat copy: comparing then walks
// the live map only, not a second tree besides.
template <class Value>
struct KeptValues<std::map<int, Value>> {
    std::vector<std::pair<int, Value>> values;
    bool valid = false;
    bool same(const std::map<int, Value>& current) const {
        return valid && values.size() == current.size() &&
               std::equal(current.begin(), current.end(), values.begin(), [](const auto& entry, const auto& kept) {
                   return entry.first == kept.first && entry.second == kept.second;
               });
    }
    void take(const std::map<int, Value>& current) {
        values.assign(current.begin(), current.end());
        valid = true;
    }
};

// Records held by pointer are kept and compared by value.
template <class Doc>
struct KeptRecords {
    std::vector<std::pair<int, Doc>> values;
    bool valid = false;
    bool same(const std::map<int, Doc*>& current) const {
        return valid && values.size() == current.size() &&
               std::equal(current.begin(), current.end(), values.begin(), [](const auto& entry, const auto& kept) {
                   return entry.first == kept.first && *entry.second == kept.second;
               });
    }
    void take(const std::map<int, Doc*>& current) {
        values.clear();
        values.reserve(current.size());
        for (const auto& [id, doc] : current) values.emplace_back(id, *doc);
        valid = true;
    }
};

// The quest section: its daily quests by value, the rest as it is (the
// pointers included, only compared, never followed).
template <>
struct KeptValues<GameDocument::Quest> {
    KeptRecords<QuestDoc> daily;
    std::optional<GameDocument::Quest> rest;
    bool same(const GameDocument::Quest& current) const {
        return rest && *rest == current && daily.same(current.daily);
    }
    void take(const GameDocument::Quest& current) {
        rest.emplace(current);
        daily.take(current.daily);
    }
};

// The fields a section is written from (its list), kept flat: each value as
// a number, an id map as its size and its (id, value) pairs. Comparing then
// walks only the live maps, and compares only what the text is made of.
class KeptFields final : public docfields::FieldVisitor {
public:
    template <class Visit>
    bool same(Visit visit) {
        if (!_valid) return false;
        _taking = false;
        _same = true;
        _at = 0;
        visit(*this);
        return _same && _at == _values.size();
    }
    template <class Visit>
    void take(Visit visit) {
        _values.clear();
        _taking = true;
        visit(*this);
        _valid = true;
    }

    void field(bool value) override { number(value); }
    void field(int value) override { number(value); }
    void field(const std::map<int, int>& map) override { idMap(map); }
    void field(const std::map<int, bool>& map) override { idMap(map); }

private:
    void number(long long value) {
        if (_taking) {
            _values.push_back(value);
        } else if (_same) {
            _same = _at < _values.size() && _values[_at] == value;
            ++_at;
        }
    }
    template <class Value>
    void idMap(const std::map<int, Value>& map) {
        number(static_cast<long long>(map.size()));
        for (const auto& [id, value] : map) {
            if (!_taking && !_same) return;
            number(id);
            number(value);
        }
    }

    std::vector<long long> _values;
    std::size_t _at = 0;
    bool _taking = false;
    bool _same = false;
    bool _valid = false;
};

template <>
struct KeptValues<NewbieSaver> {
    KeptFields fields;
    bool same(const NewbieSaver& current) {
        return fields.same([&](docfields::FieldVisitor& v) { current.visitFields(v); });
    }
    void take(const NewbieSaver& current) {
        fields.take([&](docfields::FieldVisitor& v) { current.visitFields(v); });
    }
};

template <>
struct KeptValues<GameDocument::Shop> {
    KeptFields fields;
    bool same(const GameDocument::Shop& current) {
        return fields.same([&](docfields::FieldVisitor& v) { VG_DOC_VISIT(SHOP_FIELDS, current, v); });
    }
    void take(const GameDocument::Shop& current) {
        fields.take([&](docfields::FieldVisitor& v) { VG_DOC_VISIT(SHOP_FIELDS, current, v); });
    }
};

// The equipment, skill and achievement arrays keep each entry's text too,
// so that a change to one entry writes that entry again and no other.
template <>
struct KeptValues<std::map<int, EquipDoc*>> : KeptRecords<EquipDoc> {
    std::vector<std::string> texts;  // of values[i]
};

// `"key":<value>` as the JSON layer writes that one member of an object.
template <class Write>
void writeMember(std::string& text, Write write) {
    text.clear();
    JSONWriter out(text);
    write(out);
}

// Takes the member's values and writes its text again; `toggleMask` unmasks
// the member for the writing (and masks it again).
template <class Kept, class Value, class Write, class ToggleMask>
void rewrite(Kept& kept, std::string& text, const char*, const Value& current, Write write, ToggleMask toggleMask,
             bool) {
    kept.take(current);
    toggleMask();
    writeMember(text, write);
    toggleMask();
}

// An array: entries are matched by id with the kept ones (both in id order)
// and only those new or changed are written again, each from a plain copy
// (`masked`: the entries' values are masked); the array's text is what the
// JSON layer writes for it, "[" the entries joined by "," "]".
template <class Write, class ToggleMask>
void rewrite(KeptValues<std::map<int, EquipDoc*>>& kept, std::string& text, const char* key,
             const std::map<int, EquipDoc*>& current, Write, ToggleMask, bool masked) {
    const auto entryText = [masked](const EquipDoc& doc) {
        EquipDoc plain = doc;
        if (masked) maskEquip(plain);
        return equipElement(plain);
    };
    // The same ids as kept (the common case): the changed entries are
    // replaced where they are.
    bool sameIds = kept.valid && kept.values.size() == current.size();
    std::vector<std::pair<std::size_t, const EquipDoc*>> stale;
    if (sameIds) {
        std::size_t k = 0;
        for (const auto& [id, doc] : current) {
            if (kept.values[k].first != id) {
                sameIds = false;
                break;
            }
            if (!(kept.values[k].second == *doc)) stale.emplace_back(k, doc);
            ++k;
        }
    }
    if (sameIds) {
        for (const auto& [k, doc] : stale) {
            kept.values[k].second = *doc;
            kept.texts[k] = entryText(*doc);
        }
    } else {
        std::vector<std::pair<int, EquipDoc>> values;
        std::vector<std::string> texts;
        values.reserve(current.size());
        texts.reserve(current.size());
        std::size_t k = 0;
        for (const auto& [id, doc] : current) {
            while (k < kept.values.size() && kept.values[k].first < id) ++k;
            if (kept.valid && k < kept.values.size() && kept.values[k].first == id && kept.values[k].second == *doc) {
                texts.push_back(std::move(kept.texts[k]));
            } else {
                texts.push_back(entryText(*doc));
            }
            values.emplace_back(id, *doc);
        }
        kept.values = std::move(values);
        kept.texts = std::move(texts);
        kept.valid = true;
    }
    std::size_t size = std::strlen(key) + 5 + kept.texts.size();
    for (const std::string& entry : kept.texts) size += entry.size();
    text.clear();
    text.reserve(size);
    text.append("\"").append(key).append("\":[");
    for (std::size_t i = 0; i < kept.texts.size(); ++i) {
        if (i > 0) text.append(",");
        text.append(kept.texts[i]);
    }
    text.append("]");
}

}  // namespace

#define VG_DOC_KEPT_VALUES(K, M, T, D) KeptValues<decltype(GameDocument::M)> M;
struct GameDocument::KeptTexts {
    GAME_DOCUMENT_MEMBERS(VG_DOC_KEPT_VALUES)
    static constexpr int COUNT = 0 GAME_DOCUMENT_MEMBERS(VG_DOC_COUNT_FIELD);
    std::string texts[COUNT];
    // The root's text up to the check: ROOT_HEAD, then the data object, "{"
    // and texts[i] each followed by "," ("}" after the last). starts[i] is
    // where texts[i] begins in it, starts[COUNT] its end.
    std::string whole = std::string(ROOT_HEAD) + "{";
    std::size_t starts[COUNT + 1] = {ROOT_HEAD.size() + 1};
    // digests[i]: the state over the data object's text in front of
    // texts[i]; digests[COUNT] is over the whole data object.
    MD5 digests[COUNT + 1];
    bool digestsValid = false;
    int xorKey = SecurityUtil::_xorKey;  // the values above are masked with it
};
#undef VG_DOC_KEPT_VALUES

class GameDocument::LoadingScope {
public:
    explicit LoadingScope(GameDocument* doc) : _doc(doc) {
        std::lock_guard<std::mutex> guard(_doc->_lock);
        _previous = _doc->_loading;
        _doc->_loading = true;
    }
    ~LoadingScope() {
        std::lock_guard<std::mutex> guard(_doc->_lock);
        _doc->_loading = _previous;
    }

private:
    GameDocument* _doc;
    bool _previous = false;
};

class GameDocument::UnmaskedScope {
public:
    explicit UnmaskedScope(GameDocument* doc) : _doc(doc) { _doc->doXor(); }
    ~UnmaskedScope() { _doc->doXor(); }

private:
    GameDocument* _doc;
};

GameDocument* GameDocument::getInstance() {
    static GameDocument instance;
    return &instance;
}

GameDocument::GameDocument() : _kept(std::make_unique<KeptTexts>()) { refreshPaths(); }

GameDocument::~GameDocument() { clear(); }

void GameDocument::refreshPaths() {
    _docPath = eng::FileUtils::getInstance()->getWritablePath() + DOC_FILE;
    _tmpPath = _docPath + TMP_SUFFIX;
}

bool GameDocument::isLoaded() const {
    std::lock_guard<std::mutex> guard(_lock);
    return _loaded;
}

std::string GameDocument::checkSalt() const {
    std::string salt = Preferences::sharedPreferences()->getStringForKey(SETTINGS_CHECK_SALT, DEFAULT_CHECK_SALT);
    if (!isSalt(salt)) {
        eng::log("GameDocument: setting %s is not 10 lower-case letters; the built-in salt is used",
                 SETTINGS_CHECK_SALT);
        salt = DEFAULT_CHECK_SALT;
    }
    return salt;
}

std::string GameDocument::getCheck(const std::string& text) const { return MD5().update(text).update(checkSalt()).hex(); }

// ---------------------------------------------------------------- masking

void GameDocument::doXor() {
    const void* masked[] = {&_playerSaver, &_equips, &_skills, &_materials, &_battle};
    for (const void* member : masked) doXorMember(member);
}

void GameDocument::doXorMember(const void* member) {
    if (member == &_playerSaver) {
        _playerSaver.doXor();
    } else if (masksEntries(member)) {
        maskEquips(member == &_equips ? _equips : _skills);
    } else if (member == &_materials) {
        for (auto& [id, count] : _materials) count = SecurityUtil::doXor(count);
    } else if (member == &_battle) {
        for (int map = 1; map <= MAP_COUNT; ++map) {
            _battle.maps[map].level = SecurityUtil::doXor(_battle.maps[map].level);
            _battle.maps[map].capacity = SecurityUtil::doXor(_battle.maps[map].capacity);
        }
    }
}

// ---------------------------------------------------------------- life cycle

void GameDocument::clear() {
    deleteAll(_equips);
    deleteAll(_skills);
    deleteAll(_achvs);
    deleteAll(_quest.daily);
    // The materials keep their entries until the table defaults rebuild them.
    _shop = Shop();
    _quest = Quest();
    _battle = Battle();
    _difficult = Difficult();
    _giftpack = Giftpack();
    _facebook = Facebook();
    _videoAdUpdateTime = 0;
    _playerSaver.clear();
    _adSaver.clear();
    _newbieSaver.clear();
}

void GameDocument::loadDefaults() {
    for (const SkillShowConfigItem* row : SkillShowConfig::getConfig()->getItems()) {
        const int id = row->getConfigId();
        if (!_skills.count(id) && hasFirstForm(id, "skill")) _skills[id] = newEquipDoc(id, 0, 1);
    }
    for (const ProjectShowConfigItem* row : ProjectShowConfig::getConfig()->getItems()) {
        const int id = row->getConfigId();
        if (!_equips.count(id) && hasFirstForm(id, "equip")) {
            _equips[id] = newEquipDoc(id, row->getUnlockStage() == 0 ? 1 : 0, 1);
        }
    }
    _materials.clear();
    for (const ItemNameConfigItem* row : ItemNameConfig::getConfig()->getItems()) _materials[row->getConfigId()] = 0;
    for (const AchvNameConfigItem* row : AchvNameConfig::getConfig()->getItems()) {
        const int id = row->getConfigId();
        if (!_achvs.count(id) && hasFirstForm(id, "achv")) _achvs[id] = newEquipDoc(id, 0, 0);
    }
}

void GameDocument::init() {
    {
        std::lock_guard<std::mutex> guard(_lock);
        _loading = true;
    }
    load();
    {
        std::lock_guard<std::mutex> guard(_lock);
        _loading = false;
    }
    {
        UnmaskedScope plain(this);
        GameDataChecker().check(this);
    }
    save(false);
}

void GameDocument::resetForTests() {
    clear();
    _materials.clear();
    _newbieSaver.resetForTests();
    _pendingCopies.clear();
    _kept = std::make_unique<KeptTexts>();
    _replaced = false;
    _lastSaveOk = true;
    _unreadableKept = false;
    _unreadableAside = false;
    {
        std::lock_guard<std::mutex> guard(_lock);
        _loading = false;
        _loaded = false;
        _batchDepth = 0;
        _saveDue = false;
    }
    refreshPaths();
}

GameDocument::Candidate GameDocument::readCandidate(const std::string& path, std::string& text) const {
    // A directory or other non-file under the name is no candidate at all.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return Candidate::Missing;
    switch (eng::FileUtils::getInstance()->readFileChecked(path, text, MAX_TEXT_SIZE)) {
    case eng::FileUtils::ReadStatus::Ok: return Candidate::Read;
    case eng::FileUtils::ReadStatus::Missing: return Candidate::Missing;
    case eng::FileUtils::ReadStatus::TooLarge: return Candidate::TooLong;
    case eng::FileUtils::ReadStatus::Failed: break;
    }
    return Candidate::Unreadable;
}

bool GameDocument::keepAside(const std::string& path, const char* suffix) const {
    auto* files = eng::FileUtils::getInstance();
    const std::string base = path + suffix + std::to_string(LocalTime::getInstance()->getCurrentTime());
    std::string target = base;
    for (int n = 1; files->isFileExist(target) || files->isDirectoryExist(target); ++n) {
        target = base + "-" + std::to_string(n);
    }
    if (files->renameFile(path, target)) {
        eng::log("GameDocument: %s kept as %s", path.c_str(), target.c_str());
        return true;
    }
    eng::log("GameDocument: %s could not be kept aside", path.c_str());
    return false;
}

void GameDocument::load() {
    refreshPaths();
    bool accepted = false;
    bool unreadable = false;
    _unreadableAside = false;
    for (const std::string* path : {&_docPath, &_tmpPath}) {
        std::string text;
        const Candidate candidate = readCandidate(*path, text);
        if (candidate == Candidate::Missing) continue;
        if (candidate == Candidate::Unreadable) {
            // Not a refusal: its bytes were never seen, so it stays where it
            // is for a later start to read.
            eng::log("GameDocument: %s could not be read; it is left in place", path->c_str());
            unreadable = true;
            if (path == &_docPath) _unreadableAside = true;
            continue;
        }
        if (candidate == Candidate::TooLong) {
            eng::log("GameDocument: %s is longer than %zu bytes, refused", path->c_str(), MAX_TEXT_SIZE);
        } else if (loadByData(text)) {
            accepted = true;
            break;
        }
        keepAside(*path);
    }
    // A new player over a document that could not be read must not reach
    // the disk: it would replace progress that may well still be there.
    _unreadableKept = !accepted && unreadable;
    _unreadableAside = accepted && _unreadableAside;
    if (!accepted) initNewDoc();
    if (_unreadableKept) {
        eng::log("GameDocument: no document could be read; a new player is kept in memory and %s is not overwritten",
                 _docPath.c_str());
    }
    std::lock_guard<std::mutex> guard(_lock);
    _loaded = true;
}

namespace {

bool isCheckText(std::string_view text) {
    return text.size() == CHECK_SIZE &&
           std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// The bytes of the data object inside `text`, when `root` (its parse) is the
// form save() writes: exactly "dv" 1, "data" and a check of 32 hex digits,
// nothing else. Empty otherwise.
std::string_view dataBytes(std::string_view text, const JSONNode& root) {
    const std::size_t tail = CHECK_HEAD.size() + CHECK_SIZE + 2;  // + "}
    if (root.size() != 3 || text.size() < ROOT_HEAD.size() + tail) return {};
    if (text.substr(0, ROOT_HEAD.size()) != ROOT_HEAD || text.substr(text.size() - 2) != "\"}" ||
        text.substr(text.size() - tail, CHECK_HEAD.size()) != CHECK_HEAD ||
        !isCheckText(text.substr(text.size() - 2 - CHECK_SIZE, CHECK_SIZE)))
        return {};
    return text.substr(ROOT_HEAD.size(), text.size() - ROOT_HEAD.size() - tail);
}

}  // namespace

bool GameDocument::examine(const std::string& text, JSONNode& data, std::string& dataText) const {
    if (text.size() > MAX_TEXT_SIZE) {
        eng::log("GameDocument: a text of %zu bytes is refused", text.size());
        return false;
    }
    // Compact text only: the check is over what the JSON layer writes.
    JSONNode root;
    if (!JSONNode::parse(text, root, false)) {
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
    // The check is over the data's text as the JSON layer writes it; a file
    // this class wrote holds exactly that text, so it is taken from the file
    // instead of being written again when it would come out the same.
    const std::string_view bytes = dataBytes(text, root);
    std::string written = !bytes.empty() && JSONNode::writesBack(bytes) ? std::string(bytes) : dataNode.write();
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
    _adSaver.load(data);
    _playerSaver.load(data);
    _newbieSaver.load(data);
    doXor();
    return true;
}

void GameDocument::readData(const JSONNode& data) { VG_DOC_READ(GAME_DOCUMENT_FIELDS, data, *this); }

void GameDocument::initNewDoc() {
    LoadingScope loading(this);
    clear();
    loadDefaults();
    _playerSaver.loadNew();
    _adSaver.loadNew();
    _newbieSaver.loadNew();

    EquipDoc*& bow = _equips[11];
    if (!bow) bow = newEquipDoc(11, 1, 1);
    bow->level = 1;

    int capacity = PlayerModel::getInstance()->getBattleBaseTime(1);
    if (capacity < 0) {
        eng::log("GameDocument: no versus level 1 in the configuration; battle capacity 50");
        capacity = 50;
    }
    for (VersusMap& map : _battle.maps) map = VersusMap{1, capacity};
    _giftpack.type = 3;
    _giftpack.appear = 0;
    _giftpack.bowpackAppear = 0;
    _giftpack.level = 1;
    _giftpack.nobuy = 0;
    doXor();
}

// ---------------------------------------------------------------- writing

// Writes a member again, unmasked, when its values changed; `first` is then
// at most its position. The values are compared as stored: masked alike
// under one key, they are equal exactly when the plain values are.
#define VG_DOC_KEEP_TEXT(K, M, T, D)                                                                \
    if (!kept.M.same(M)) {                                                                          \
        rewrite(                                                                                    \
            kept.M, kept.texts[slot], K, M, [this](JSONWriter& out) { ::docfields::write##T(out, K, M); }, \
            [this] { doXorMember(&M); }, masksEntries(&M));                                         \
        first = std::min(first, slot);                                                              \
    }                                                                                               \
    ++slot;

std::string GameDocument::updateTexts() {
    // The data object's text is what the JSON layer writes for the whole
    // object: "{", its members' texts joined by ",", "}" (the member names
    // need no escaping). Each member's text is kept, and the check's state
    // after each; only the members from the first changed one on are
    // hashed again.
    if (_kept->xorKey != SecurityUtil::_xorKey) {
        _kept = std::make_unique<KeptTexts>();
        _kept->xorKey = SecurityUtil::_xorKey;
    }
    KeptTexts& kept = *_kept;
    constexpr int COUNT = KeptTexts::COUNT;
    int first = kept.digestsValid ? COUNT : 0;
    int slot = 0;
    GAME_DOCUMENT_MEMBERS(VG_DOC_KEEP_TEXT)
    // The text from the first changed member on is put together again and
    // hashed; what is in front of it stays, with its digest state.
    std::string& whole = kept.whole;
    whole.resize(kept.starts[first]);
    for (int i = first; i < COUNT; ++i) {
        kept.starts[i] = whole.size();
        whole.append(kept.texts[i]).push_back(i + 1 < COUNT ? ',' : '}');
    }
    kept.starts[COUNT] = whole.size();
    if (first == 0) kept.digests[0] = MD5().update("{");
    MD5 digest = kept.digests[first];
    const std::string_view text(whole);
    for (int i = first; i < COUNT; ++i) {
        digest.update(text.substr(kept.starts[i], kept.starts[i + 1] - kept.starts[i]));
        kept.digests[i + 1] = digest;
    }
    kept.digestsValid = true;
    return digest.update(checkSalt()).hex();
}

template <class Take>
void GameDocument::forEachPiece(const std::string& check, Take take) const {
    // The root is spelled out around the data exactly as the JSON layer
    // writes {"dv":1,"data":...,"check":"..."} (a number and a hex string).
    take(std::string_view(_kept->whole));
    take(CHECK_HEAD);
    take(check);
    take("\"}");
}
#undef VG_DOC_KEEP_TEXT

std::string GameDocument::save(bool toString) {
    {
        std::lock_guard<std::mutex> guard(_lock);
        if (_loading || !_loaded) return std::string();
        if (!toString && _batchDepth > 0) {
            _saveDue = true;
            return std::string();
        }
    }
    const std::string check = updateTexts();
    if (toString) {
        std::size_t size = 0;
        forEachPiece(check, [&](std::string_view piece) { size += piece.size(); });
        std::string text;
        text.reserve(size);
        forEachPiece(check, [&](std::string_view piece) { text.append(piece); });
        return text;
    }

    if (_unreadableKept) {
        _lastSaveOk = false;
        eng::log("GameDocument: %s not written: it could not be read at load and is kept until a load succeeds",
                 _docPath.c_str());
        return std::string();
    }
    // The temporary copy was taken over a document file that could not be
    // read: that file goes aside unread rather than being written over.
    if (_unreadableAside) {
        if (!keepAside(_docPath, UNREADABLE_SUFFIX)) {
            _lastSaveOk = false;
            eng::log("GameDocument: %s not written: the unreadable file there could not be kept aside",
                     _docPath.c_str());
            return std::string();
        }
        _unreadableAside = false;
    }
    // A replaced local document must be on disk before its file is reused.
    if (!writePendingAccountCopies()) {
        _lastSaveOk = false;
        eng::log("GameDocument: %s not written while the replaced local document is not kept", _docPath.c_str());
        return std::string();
    }
    // The pieces go to the file as they are, not joined first.
    std::string_view pieces[4];
    std::size_t count = 0;
    forEachPiece(check, [&](std::string_view piece) { pieces[count++] = piece; });
    _lastSaveOk = FileHelper::write(_docPath, std::span<const std::string_view>(pieces, count));
    if (!_lastSaveOk) eng::log("GameDocument: the document was not saved; the previous file stays");
    return std::string();
}

// ---------------------------------------------------------------- save batches

GameDocument::SaveBatch::SaveBatch() { GameDocument::getInstance()->beginSaveBatch(); }

GameDocument::SaveBatch::~SaveBatch() { GameDocument::getInstance()->endSaveBatch(); }

void GameDocument::beginSaveBatch() {
    std::lock_guard<std::mutex> guard(_lock);
    ++_batchDepth;
}

void GameDocument::endSaveBatch() {
    {
        std::lock_guard<std::mutex> guard(_lock);
        if (_batchDepth == 0) {
            eng::log("GameDocument: a save batch was closed that was not open");
            return;
        }
        if (--_batchDepth > 0 || !_saveDue) return;
        _saveDue = false;
    }
    save(false);
}

bool GameDocument::isSaveBatchOpen() const {
    std::lock_guard<std::mutex> guard(_lock);
    return _batchDepth > 0;
}

bool GameDocument::isSaveDue() const {
    std::lock_guard<std::mutex> guard(_lock);
    return _saveDue;
}

// ---------------------------------------------------------------- server copy

std::string GameDocument::accountCopyPath() const {
    return eng::FileUtils::getInstance()->getWritablePath() + ACCOUNT_COPY_PREFIX + accountTag(_facebook.id) +
           ACCOUNT_COPY_SUFFIX;
}

bool GameDocument::writePendingAccountCopies() {
    for (auto it = _pendingCopies.begin(); it != _pendingCopies.end();) {
        if (!FileHelper::write(it->first, it->second)) return false;
        eng::log("GameDocument: the replaced local document is kept as %s", it->first.c_str());
        it = _pendingCopies.erase(it);
    }
    return true;
}

bool GameDocument::onServerDataLoaded(const std::string& text) {
    // No player record (the bridge has not reported one): an empty identity.
    const User* user = UsersManager::getInstance()->getUser();
    const std::string userId = user ? user->getFacebookId() : std::string();
    const std::string userName = user ? user->getFacebookName() : std::string();

    JSONNode candidateData;
    std::string candidate;
    const bool hasCandidate = examine(text, candidateData, candidate);
    int serverStage = 1;
    if (hasCandidate && candidateData.find(PlayerSaver::KEY_NAME) != candidateData.end()) {
        serverStage = JSONHelper::optInt(JSONHelper::opt(candidateData, PlayerSaver::KEY_NAME), PlayerSaver::KEY_STAGE, -1);
    }

    const bool otherAccount = !_facebook.id.empty() && _facebook.id != userId;
    const bool takeServer = otherAccount || (hasCandidate && serverStage > getStageId());
    _replaced = takeServer;
    if (takeServer) {
        // Progress made on this device stays on disk under its account.
        const std::string local = save(true);
        if (!local.empty()) _pendingCopies[accountCopyPath()] = local;
        bool loaded = hasCandidate && loadByData(candidate);
        if (!loaded) initNewDoc();
    }
    _facebook.id = userId;
    _facebook.name = userName;
    _facebook.login = true;
    save(false);
    return _lastSaveOk;
}

// ---------------------------------------------------------------- accessors

int GameDocument::getPositionEquip(int position, int kind) {
    PlayerEquippedSaver* equipped = _playerSaver.getEquippedSaver();
    if (kind == 1) return equipped->getBow(position);
    if (kind == 2) return equipped->getTurret(position);
    return 0;
}

void GameDocument::setPositionEquip(int position, int kind, int id) {
    PlayerEquippedSaver* equipped = _playerSaver.getEquippedSaver();
    if (kind == 1) equipped->setBow(position, id);
    if (kind == 2) equipped->setTurret(position, id);
    save(false);
}

int GameDocument::getDifficultRate(int kind, int slot) const {
    if (!isRateSlot(kind, slot)) {
        eng::log("GameDocument: no difficulty rate %d/%d", kind, slot);
        return 0;
    }
    return _difficult.kind[kind].slot[slot];
}

void GameDocument::setDifficultRate(int kind, int slot, int value) {
    if (!isRateSlot(kind, slot)) {
        eng::log("GameDocument: no difficulty rate %d/%d", kind, slot);
        return;
    }
    _difficult.kind[kind].slot[slot] = value;
}

int GameDocument::getBattleLv(int map) const {
    if (map == 0) return _battle.maps[0].level;
    if (!isMap(map)) {
        eng::log("GameDocument: no versus map %d", map);
        return 0;
    }
    return SecurityUtil::doXor(_battle.maps[map].level);
}

void GameDocument::setBattleLv(int map, int level) {
    if (!isMap(map)) {
        eng::log("GameDocument: no versus map %d", map);
        return;
    }
    _battle.maps[map].level = SecurityUtil::doXor(level);
}

int GameDocument::getBattleCapacity(int map) const {
    if (map == 0) return _battle.maps[0].capacity;
    if (!isMap(map)) {
        eng::log("GameDocument: no versus map %d", map);
        return 0;
    }
    return SecurityUtil::doXor(_battle.maps[map].capacity);
}

void GameDocument::setBattleCapacity(int map, int capacity) {
    if (!isMap(map)) {
        eng::log("GameDocument: no versus map %d", map);
        return;
    }
    _battle.maps[map].capacity = SecurityUtil::doXor(capacity);
}
