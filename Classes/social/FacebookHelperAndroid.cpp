/*
 * Carries each Facebook operation from C++ to a static Java method. A virtual method passes its
 * arguments unchanged to the matching function in facebookhelper, which adds the Java method name
 * and signature, and the call template hands both to the JNI helper. None of the operations
 * returns a result here; outcomes arrive separately through the native entry points.
 */
#include "social/FacebookHelperAndroid.h"

#include "engine/jni/JniHelper.h"

namespace {
// A JNI signature lists the parameter types in brackets and then the return type: here five
// Strings and V for void. The number of Strings must equal the number of arguments passed along
// with it.
constexpr const char* S5 =
    "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";
constexpr const char* S3 = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";

// The compiler does not check the signature text against args, so a change to a parameter list
// must be made in both, and in the Java method too.
template <class... A>
void call(const char* method, const char* signature, const A&... args) {
    // A missing method is logged by the helper and otherwise ignored.
    eng::JniHelper::callStaticVoidMethod(FacebookHelperAndroid::JAVA_CLASS, method, signature, args...);
}
}  // namespace

namespace facebookhelper {
void loginJni() {
    call("login", "()V");
}
void logoutJni() {
    call("logout", "()V");
}
void shareJni(const std::string& a, const std::string& b, const std::string& c, const std::string& d,
              const std::string& e) {
    call("share", S5, a, b, c, d, e);
}
void shareWithLoginJni(const std::string& a, const std::string& b, const std::string& c, const std::string& d,
                       const std::string& e) {
    call("shareWithLogin", S5, a, b, c, d, e);
}
void sendObjectJni(const std::string& a, const std::string& b, const std::string& c) {
    call("sendObject", S3, a, b, c);
}
void askForObjectJni(const std::string& a, const std::string& b, const std::string& c) {
    call("askForObject", S3, a, b, c);
}
void fetchGameRequestsJni() {
    call("fetchGameRequests", "()V");
}
void acceptRequestJni(const std::string& requestId) {
    // The Java method has another name than the C++ one: accepting a request means deleting it
    // there. GameRequestsManager learns of a deletion through nativeOnRequestDeleted.
    call("deleteRequest", "(Ljava/lang/String;)V", requestId);
}
}  // namespace facebookhelper

void FacebookHelperAndroid::login() {
    facebookhelper::loginJni();
}
void FacebookHelperAndroid::logout() {
    facebookhelper::logoutJni();
}
void FacebookHelperAndroid::share(const std::string& a, const std::string& b, const std::string& c,
                                  const std::string& d, const std::string& e) {
    facebookhelper::shareJni(a, b, c, d, e);
}
void FacebookHelperAndroid::shareWithLogin(const std::string& a, const std::string& b, const std::string& c,
                                           const std::string& d, const std::string& e) {
    facebookhelper::shareWithLoginJni(a, b, c, d, e);
}
void FacebookHelperAndroid::sendObject(const std::string& a, const std::string& b, const std::string& c) {
    facebookhelper::sendObjectJni(a, b, c);
}
void FacebookHelperAndroid::askForObject(const std::string& a, const std::string& b, const std::string& c) {
    facebookhelper::askForObjectJni(a, b, c);
}
void FacebookHelperAndroid::fetchGameRequests() {
    facebookhelper::fetchGameRequestsJni();
}
void FacebookHelperAndroid::acceptRequest(const std::string& requestId) {
    facebookhelper::acceptRequestJni(requestId);
}
