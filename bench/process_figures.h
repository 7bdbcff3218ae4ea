#pragma once
#include <QByteArray>
#include <QFile>
#include <ctime>

// Figures of the running benchmark process.

// "VmHWM" (peak) or "VmRSS" (now) of this process in MB.
inline double memoryMb(const char* key) {
  QFile f(QStringLiteral("/proc/self/status"));
  if (!f.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : f.readAll().split('\n'))
    if (line.startsWith(key)) return line.mid(int(qstrlen(key)) + 1).trimmed().split(' ').first().toDouble() / 1024.0;
  return 0;
}

// CPU time of this process in ms: unlike the elapsed time it does not grow
// when other work shares the machine.
inline double cpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}
