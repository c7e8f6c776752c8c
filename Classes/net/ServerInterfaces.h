/*
 * Holds only compile-time strings, in two parallel structs that use the same member names: one has
 * the bare method names, the other the full commands. The commands are written out as literals,
 * not joined from the class and method names, so a renamed method has to be changed in both.
 */
#pragma once
// The game server's classes and methods, and their full command names
// (class "::" method).

class ServerInterfaces {
public:
    ServerInterfaces() = delete;

    static constexpr const char* CLASS_BATTLE = "Battle";
    static constexpr const char* CLASS_USER = "User";
    static constexpr const char* CLASS_CONFIG = "Config";

    // These are plain character pointers: compare them by content, not with ==.
    struct Functions {
        static constexpr const char* FIGHT_RESULT = "fightResult";
        static constexpr const char* FIGHT = "fight";
        static constexpr const char* UPGRADE_SKILL = "upgradeSkill";
        static constexpr const char* EVOLVE_ARROW = "evolveArrow";
        static constexpr const char* UPGRADE_ARROW = "upgradeArrow";
        // The value does not follow the member's name: the method is genArrow, here and in
        // Commands.
        static constexpr const char* SUMMON_ARROW = "genArrow";
        static constexpr const char* LOAD_ARROW = "loadArrow";
        static constexpr const char* LOAD_ITEM = "loadItem";
        static constexpr const char* LOAD_STAGE = "loadStage";
        static constexpr const char* LOAD_USER_INFO = "loadUserInfo";
        static constexpr const char* LOAD_GLOBAL_CONFIGS = "loadGlobalConfigs";
    };

    // Each value is a class, "::" and the value of the same member in Functions: "User", "::" and
    // "fight" give "User::fight".
    struct Commands {
        static constexpr const char* FIGHT_RESULT = "User::fightResult";
        static constexpr const char* FIGHT = "User::fight";
        static constexpr const char* UPGRADE_SKILL = "User::upgradeSkill";
        static constexpr const char* EVOLVE_ARROW = "User::evolveArrow";
        static constexpr const char* UPGRADE_ARROW = "User::upgradeArrow";
        static constexpr const char* SUMMON_ARROW = "User::genArrow";
        static constexpr const char* LOAD_ARROW = "User::loadArrow";
        static constexpr const char* LOAD_ITEM = "User::loadItem";
        static constexpr const char* LOAD_STAGE = "User::loadStage";
        static constexpr const char* LOAD_USER_INFO = "User::loadUserInfo";
        // The one command here under Config; the others are under User.
        static constexpr const char* LOAD_GLOBAL_CONFIGS = "Config::loadGlobalConfigs";
    };
};
