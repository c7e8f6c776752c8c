#pragma once
// Application calls into the Java side: runtime permissions and purchases.
#include <string>

class AndroidAppJniUtil {
public:
    // Asks Android for the runtime permissions (at launch).
    static void requestPermission();
    // Starts a store purchase of the product with the payload text; false
    // when the store's class or method is missing (nothing was started).
    static bool purchaseItem(const std::string& productId, const std::string& payload);
};
