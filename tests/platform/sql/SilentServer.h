#pragma once
// A server that takes connections on 127.0.0.1 and never says a word, as a hung
// one does: the system completes each connection into the listen queue and
// nobody ever reads or writes on it.

namespace polnartest
{

class SilentServer
{
public:
    SilentServer();
    ~SilentServer();
    SilentServer(const SilentServer &) = delete;
    SilentServer &operator=(const SilentServer &) = delete;

    int port() const { return m_port; }

private:
    int m_socket = -1;
    int m_port = 0;
};

} // namespace polnartest
