/*
 * Receives the calls that Java makes into the game, converts their JNI arguments to C++ values and
 * passes them on at once. Login, logout, share and token calls go to FacebookHelper, user and
 * friends calls to UsersManager, and game request calls to GameRequestsManager. The friends calls
 * first pass through friendLists, which checks the array lengths. registerFacebookJniEntryPoints
 * ties each function to its Java method name and signature, so a changed parameter list must be
 * changed there as well.
 */
#include "social/FacebookJniEntryPoints.h"

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/jni/JniHelper.h"
#include "social/FacebookHelper.h"
#include "social/GameRequestsManager.h"
#include "social/UsersManager.h"

namespace {

std::string text(jstring s) {
    return eng::JniHelper::jstringToString(s);
}

// Element by element, each local reference released once converted, so
// that any number of friends fits in the local reference table.
std::vector<std::string> strings(jobjectArray array, jsize count) {
    // The caller must have checked that count is not above the array's length, because the loop
    // reads every index below it.
    std::vector<std::string> out;
    out.reserve(size_t(count));
    for (jsize i = 0; i < count; ++i) {
        jobject element = eng::JniHelper::getObjectArrayElement(array, i);
        out.push_back(text(element));
        eng::JniHelper::deleteLocalRef(element);
    }
    return out;
}

// The three lists of a friends call, or false when a list is shorter than
// the ids.
bool friendLists(const char* what, jobjectArray ids, jobjectArray names, jobjectArray picUrls,
                 std::vector<std::string>& idList, std::vector<std::string>& nameList,
                 std::vector<std::string>& urlList) {
    // The ids decide how many entries are read. With 2 ids and 3 names the third name is ignored;
    // with 2 ids and 1 name the whole call is refused.
    const jsize count = eng::JniHelper::getArrayLength(ids);
    const jsize nameCount = eng::JniHelper::getArrayLength(names);
    const jsize urlCount = eng::JniHelper::getArrayLength(picUrls);
    // Checked before anything is converted, so a refusal leaves the three output lists untouched.
    if (nameCount < count || urlCount < count) {
        eng::log("FacebookHelper: %s refused: %d ids but %d names and %d picture addresses", what, int(count),
                 int(nameCount), int(urlCount));
        return false;
    }
    idList = strings(ids, count);
    nameList = strings(names, count);
    urlList = strings(picUrls, count);
    return true;
}

}  // namespace

extern "C" {

void Java_com_game_framework_facebook_FacebookHelper_nativeOnLogin(JNIEnv*, jclass, jboolean success) {
    // jboolean is an integer type, so any value other than 0 counts as success.
    FacebookHelper::getInstance()->onLogin(success != 0);
}

void Java_com_game_framework_facebook_FacebookHelper_nativeOnLogout(JNIEnv*, jclass, jboolean success) {
    FacebookHelper::getInstance()->onLogout(success != 0);
}

void Java_com_game_framework_facebook_FacebookHelper_nativeOnShare(JNIEnv*, jclass, jint result) {
    FacebookHelper::getInstance()->onShare(result);
}

void Java_com_game_framework_facebook_FacebookHelper_nativeOnGameRequestPost(JNIEnv*, jclass, jint result) {
    FacebookHelper::getInstance()->onGameRequestPost(result);
}

void Java_com_game_framework_facebook_FacebookHelper_nativeOnGameRequestFetched(JNIEnv*, jclass, jstring json) {
    // The JSON is passed on as plain text; the manager parses it and picks the requests it wants.
    GameRequestsManager::getInstance()->onGameRequestFetched(text(json));
}

void Java_com_game_framework_facebook_FacebookHelper_nativeOnRequestDeleted(JNIEnv*, jclass, jstring requestId,
                                                                            jboolean success) {
    // The id tells the manager which of its pending deletions has ended, whether or not it
    // succeeded.
    GameRequestsManager::getInstance()->onRequestAccepted(text(requestId), success != 0);
}

void Java_com_game_framework_facebook_FacebookHelper_nativeSetToken(JNIEnv*, jclass, jstring token) {
    FacebookHelper::getInstance()->setToken(text(token));
}

void Java_com_game_framework_facebook_FacebookHelper_nativeSetUser(JNIEnv*, jclass, jstring id, jstring name,
                                                                   jstring picUrl) {
    UsersManager::getInstance()->setUser(text(id), text(name), text(picUrl));
}

void Java_com_game_framework_facebook_FacebookHelper_nativeSetFriends(JNIEnv*, jclass, jobjectArray ids,
                                                                      jobjectArray names, jobjectArray picUrls) {
    std::vector<std::string> idList, nameList, urlList;
    // Once this test passes, the three lists have equal length and the same index means the same
    // friend in each.
    if (friendLists("friends", ids, names, picUrls, idList, nameList, urlList)) {
        UsersManager::getInstance()->setFriends(idList, nameList, urlList);
    }
}

void Java_com_game_framework_facebook_FacebookHelper_nativeSetAllFriends(JNIEnv*, jclass, jobjectArray ids,
                                                                         jobjectArray names, jobjectArray picUrls) {
    std::vector<std::string> idList, nameList, urlList;
    // Works like nativeSetFriends, but fills the other list of UsersManager and has its own label
    // in the log.
    if (friendLists("all friends", ids, names, picUrls, idList, nameList, urlList)) {
        UsersManager::getInstance()->setAllFriends(idList, nameList, urlList);
    }
}
}

bool registerFacebookJniEntryPoints() {
    // S is the JNI type of a String and A that of a String array. They are joined into signatures
    // below: "(" + S + "Z)V" becomes (Ljava/lang/String;Z)V, a String and a boolean with no
    // result.
    const std::string S = "Ljava/lang/String;";
    const std::string A = "[Ljava/lang/String;";
    // The table holds untyped pointers, so the compiler cannot notice a function paired with the
    // wrong signature; each row has to be matched by hand with the function's parameters after env
    // and class.
    auto fn = [](auto* f) { return reinterpret_cast<void*>(f); };
    // The class name and the method names in the rows must match the Java declarations exactly.
    // The long exported function names spell out the same package, class and method, so a rename
    // on the Java side affects both.
    return eng::JniHelper::registerNatives(
        "com/game/framework/facebook/FacebookHelper",
        {{"nativeOnLogin", "(Z)V", fn(&Java_com_game_framework_facebook_FacebookHelper_nativeOnLogin)},
         {"nativeOnLogout", "(Z)V", fn(&Java_com_game_framework_facebook_FacebookHelper_nativeOnLogout)},
         {"nativeOnShare", "(I)V", fn(&Java_com_game_framework_facebook_FacebookHelper_nativeOnShare)},
         {"nativeOnGameRequestPost", "(I)V",
          fn(&Java_com_game_framework_facebook_FacebookHelper_nativeOnGameRequestPost)},
         {"nativeOnGameRequestFetched", "(" + S + ")V",
          fn(&Java_com_game_framework_facebook_FacebookHelper_nativeOnGameRequestFetched)},
         {"nativeOnRequestDeleted", "(" + S + "Z)V",
          fn(&Java_com_game_framework_facebook_FacebookHelper_nativeOnRequestDeleted)},
         {"nativeSetToken", "(" + S + ")V", fn(&Java_com_game_framework_facebook_FacebookHelper_nativeSetToken)},
         {"nativeSetUser", "(" + S + S + S + ")V", fn(&Java_com_game_framework_facebook_FacebookHelper_nativeSetUser)},
         {"nativeSetFriends", "(" + A + A + A + ")V",
          fn(&Java_com_game_framework_facebook_FacebookHelper_nativeSetFriends)},
         {"nativeSetAllFriends", "(" + A + A + A + ")V",
          fn(&Java_com_game_framework_facebook_FacebookHelper_nativeSetAllFriends)}});
}
