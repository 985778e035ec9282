#pragma once
// "Generate pdf Report" as the main window runs it: the save dialog proposing
// Report_YYYYMMDD_HHMM_, the report laid out and written through a temporary file, then
// opened in the desktop's PDF viewer.

#include "report/TestReport.h"

#include <QDateTime>
#include <QString>

#include <functional>

class QWidget;

namespace tarvik {

struct ReportCommandContext {
    QWidget* parent = nullptr;
    // Everything the report prints but the date and time, which the command takes itself.
    TestReportInput input;
    ReportTexts texts;
    // ProgramSettings.lastDirectory: the dialog starts there, and a confirmed file's folder is
    // stored back. May be null.
    QString* lastDirectory = nullptr;
    // The main window's status bar: "Generating images n/6...". May be empty.
    std::function<void(const QString&)> showStatus;
    // Told once the report is written, when not empty: why the signature picture was left out.
    QString signatureNotice;
    // Shown when the written report cannot be opened; %1 is the file.
    QString notOpenedText = QStringLiteral(
        "The report was written to %1. No program to show PDF files was found; open the file with a PDF viewer.");
};

// The outside world of the command; tests replace it.
struct ReportCommandHooks {
    // The save dialog; an empty name means cancelled.
    std::function<QString(QWidget* parent, const QString& folder, const QString& proposedName)> chooseFile;
    // Shows the written file (QDesktopServices::openUrl); false when nothing could open it.
    std::function<bool(const QString& path)> openFile;
    // A message box that is no error: the report is written, only not shown.
    std::function<void(QWidget* parent, const QString& message)> reportNotice;
    // A message box with the reason the file could not be written.
    std::function<void(QWidget* parent, const QString& message)> reportError;
    std::function<QDateTime()> now;
};

ReportCommandHooks defaultReportCommandHooks();

// Runs the command. Returns true when the report was written (and handed to the viewer, or, with
// no viewer, named in a notice);
// false when the user cancelled or the file could not be written (after the message).
bool writeTestReport(ReportCommandContext context, const ReportCommandHooks& hooks = defaultReportCommandHooks());

} // namespace tarvik
