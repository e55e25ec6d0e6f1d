// The demo's socket wrapper.
#include "arcade/net_demo/tcp_client.hpp"

#include <chrono>

namespace tessalo::arcade::net_demo {

// Wraps one blocking connection whose isConnected flag decides whether a send is tried; connecting
// first drops the previous one.
bool TcpClient::ConnectServer(const std::string& ip, int port) {
  Disconnect();
  auto stream = net::TcpStream::connect(ip, port, std::chrono::milliseconds(3000));
  isConnected = stream.ok();
  if (isConnected) socket_ = std::move(*stream);
  return isConnected;
}

bool TcpClient::SendMessage(std::string_view message) {
  if (!isConnected) return false;
  if (!socket_.sendAll(message)) {
    // Later sends then fail at once, until ConnectServer succeeds again.
    isConnected = false;
    return false;
  }
  return true;
}

void TcpClient::Disconnect() {
  socket_.close();
  isConnected = false;
}

}  // namespace tessalo::arcade::net_demo
