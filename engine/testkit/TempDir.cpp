/*
 * Creates a uniquely named directory and, if asked, points the engine's writable path at it until
 * the object is destroyed.
 */
#include "engine/testkit/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "engine/base/FileUtils.h"
#include "engine/base/UserDefault.h"

namespace eng::testkit {

TempDir::TempDir(bool makeWritable) : _writable(makeWritable) {
    std::string tmpl = (std::filesystem::temp_directory_path() / "vigilor-XXXXXX").string();
    // mkdtemp writes the final name over the X's in place, so tmpl holds the real path afterwards.
    if (!::mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    _path = tmpl + "/";
    if (_writable) {
        _previousWritable = FileUtils::getInstance()->getWritablePath();
        FileUtils::getInstance()->setWritablePath(_path);
        // The reset comes after the path change, here and in the destructor, so that UserDefault
        // starts over with the directory now in force.
        UserDefault::getInstance()->reset();
    }
}

TempDir::~TempDir() {
    if (_writable) {
        FileUtils::getInstance()->setWritablePath(_previousWritable);
        UserDefault::getInstance()->reset();
    }
    // With an error code remove_all reports a failure instead of throwing a filesystem error out
    // of the destructor; the result is ignored.
    std::error_code ec;
    std::filesystem::remove_all(_path, ec);
}

}  // namespace eng::testkit
