// A small socket wrapper of the demo's: connect, send a text, disconnect. The scene itself talks
// through Server.
#pragma once

#include <string>
#include <string_view>

#include "platform/net/tcp_socket.hpp"

namespace tessalo::arcade::net_demo {

class TcpClient final {
 public:
  bool isConnected = false;

  // False on any failure (an address that does not read, a refused or silent server).
  bool ConnectServer(const std::string& ip, int port);
  // False when not connected; a failed send also ends the connection.
  bool SendMessage(std::string_view message);
  // Closes the connection; the client can connect again.
  void Disconnect();

 private:
  net::TcpStream socket_;
};

}  // namespace tessalo::arcade::net_demo
