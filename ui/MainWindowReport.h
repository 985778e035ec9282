#pragma once
// File > Generate pdf Report from the main window: what the report prints comes from the
// application (its measurement and settings); the report command asks for the file over
// `parent`, shows its progress with `showStatus` and hands the written report to `shell`.

#include <QString>

#include <functional>

class QWidget;

namespace tarvik {

class TarvikApp;
class ShellOpener;

void runReportFromMainWindow(
    TarvikApp& app, QWidget& parent, ShellOpener& shell, const std::function<void(const QString&)>& showStatus);

} // namespace tarvik
