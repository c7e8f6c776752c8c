#pragma once
// The server command queue. So far only the server time: the local clock
// minus the offset learnt from the last server-time answer. Nothing learns
// the offset yet (the server-time query is not written); it is 0 until
// setServerTimeOffset is called.

class RequestController {
public:
    static RequestController* getInstance();

    // Server time in seconds.
    int getServerTime() const;
    // local time - server time, in seconds.
    void setServerTimeOffset(long long offset) { m_offset = offset; }
    long long getServerTimeOffset() const { return m_offset; }

private:
    RequestController() = default;
    long long m_offset = 0;
};
