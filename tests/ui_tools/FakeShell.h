#pragma once
// A desktop that records what it was asked to open or start.

#include "ui/ShellActions.h"

#include <QStringList>

namespace tarvik {

struct FakeShell final : tarvik::ShellOpener {
    QList<QUrl> opened;
    QStringList started;
    QStringList workingFolders;
    bool succeeds = true;

    bool openUrl(const QUrl& url) override
    {
        opened << url;
        return succeeds;
    }
    bool startDetached(const QString& program, const QString& workingFolder) override
    {
        started << program;
        workingFolders << workingFolder;
        return succeeds;
    }
};

} // namespace tarvik
