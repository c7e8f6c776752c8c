#pragma once
// A fresh directory under the system temp folder, removed with its contents
// when the object goes. Optionally made the writable directory for the scope.
#include <string>

namespace eng::testkit {

class TempDir {
public:
    explicit TempDir(bool makeWritable = true);
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // Always ends in '/'.
    const std::string& path() const { return _path; }
    std::string file(const std::string& name) const { return _path + name; }

private:
    std::string _path;
    bool _writable;
    std::string _previousWritable;
};

}  // namespace eng::testkit
