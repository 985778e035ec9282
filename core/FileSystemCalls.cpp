#include "core/FileSystemCalls.h"

#include <atomic>

// The calls in use; the system's own are in FileSystemCalls_posix.cpp and FileSystemCalls_win.cpp.
namespace tarvik {
namespace {

std::atomic<FileSystemCalls*> g_current { nullptr };

} // namespace

FileSystemCalls& fileSystemCalls()
{
    FileSystemCalls* current = g_current.load();
    return current ? *current : posixFileSystemCalls();
}

ScopedFileSystemCalls::ScopedFileSystemCalls(FileSystemCalls& calls)
    : m_previous(g_current.exchange(&calls))
{
}

ScopedFileSystemCalls::~ScopedFileSystemCalls()
{
    g_current.store(m_previous);
}

} // namespace tarvik
