#pragma once
// The benchmark process's own memory, from /proc/self/status and the heap.
#include <QFile>
#include <QString>
#include <QTextStream>

#include <malloc.h>

namespace bench {

// "VmRSS" or "VmHWM" of this process, in MB.
inline double memoryMb(const char* key) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(int(qstrlen(key)) + 1).trimmed().split(' ').value(0).toDouble() / 1024;
    return -1;
}

// What the heap holds just now, in MB: unlike the resident size it shrinks as memory is freed and
// grows by what is kept even where the heap had room left from what was freed before.
inline double heapMb() {
    return double(mallinfo2().uordblks) / 1048576;
}

inline void printMemory(QTextStream& out, const QString& stage) {
    out << stage << ": resident " << QString::number(memoryMb("VmRSS"), 'f', 1) << " MB, peak "
        << QString::number(memoryMb("VmHWM"), 'f', 1) << " MB, heap in use "
        << QString::number(heapMb(), 'f', 1) << " MB" << Qt::endl;
}

} // namespace bench
