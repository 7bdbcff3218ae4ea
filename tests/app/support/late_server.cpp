// A stand-in for a database server that needs a moment after its start
// before it accepts connections: it waits, then listens on a loopback port
// and notes every connection it accepts in a file (one line each), closing
// it at once. It ends by itself after a minute.
//   LateServerForTests PORT DELAY_MS NOTE_FILE
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc != 4) return 2;
  const int port = std::atoi(argv[1]);
  const int delayMs = std::atoi(argv[2]);
  alarm(60);
  usleep(static_cast<useconds_t>(delayMs) * 1000);
  const int listener = socket(AF_INET, SOCK_STREAM, 0);
  if (listener < 0) return 1;
  const int yes = 1;
  setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(listener, 8) != 0) return 1;
  for (;;) {
    const int connection = accept(listener, nullptr, nullptr);
    if (connection < 0) continue;
    if (FILE* note = std::fopen(argv[3], "a")) {
      std::fputs("connected\n", note);
      std::fclose(note);
    }
    close(connection);
  }
}
