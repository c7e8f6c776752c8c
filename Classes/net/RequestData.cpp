#include "net/RequestData.h"

RequestData::RequestData(const std::string& uri, const std::string& params, const ResponseCallback& callback,
                         int type, const std::string& filePath, const std::string& fileMd5)
    : _reqUri(uri), _filePath(filePath), _fileMd5(fileMd5), _reqParam(params), _type(type), _callback(callback) {}

RequestData::~RequestData() = default;
