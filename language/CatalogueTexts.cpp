// The catalogue's texts, each once, grouped by section: id, built-in English text, kind. The
// English texts are the program's own; English.ini holds the same. Menu captions carry their
// keyboard accelerator ("&File").

#include "language/TextCatalogue.h"

#include <array>

namespace tarvik {
namespace {

using enum TextKind;

// A view of a string literal, whose characters live as long as the program. The VLCAngleText row
// of kTexts copies this view and not the characters, so what it points at must have that lifetime
// too; a view of a temporary std::string would leave the row dangling. The 30 degrees here are
// words on the screen only: changing them alters no calculation, and the sentence in kHlcAngle
// names the same limit from the other side, so the two have to be changed together.
constexpr std::string_view kVlcAngle
    = "If the Angle between safety curtain and ground is more than 30 degrees, vertical safety curtain should be used!";
// The compiler joins the two adjacent literals into one text with nothing between them. The space
// before the first closing quote is therefore part of the sentence; without it the result would
// read "30 degrees,horizontal". This text is the built-in English of DevicesWindow/HLCAngleText,
// and English.ini holds the same sentence, so a change here belongs there as well.
constexpr std::string_view kHlcAngle = "If the Angle between safety curtain and ground is less than 30 degrees, "
                                       "horizontal safety curtain should be used!";
// The 300mm is plain text with no %1 to fill in, so each translation of ScannerCrawlingText
// carries the figure itself. A change of the figure here reaches only the built-in English: a
// language file that has the key goes on showing its own number.
constexpr std::string_view kScannerCrawling
    = "Prevent the possibility of crawling beneath the protective device if you mount the scanner higher than 300mm!";

// A row's position is its index: TextCatalogue keeps the loaded texts in a vector of the same
// order, so an inserted row shifts the index of those after it. A Message row must name its
// MessageTexts field as fourth value, and a StandardText row needs nullptr there to reach its
// StandardTexts field in the fifth. TextCatalogue uses these member pointers without a null check,
// so a row of either kind without its pointer compiles and then fails at run time. The other kinds
// leave both null. Ids must differ even when case is ignored, since a lookup stops at the first
// match; English texts may repeat, as "&Help" does.
const std::array kTexts = std::to_array<CatalogueText>({
    // Menu captions of the main window.
    { { "MainMenu", "File" }, "&File", Caption },
    { { "MainMenu", "New" }, "&New", Caption },
    { { "MainMenu", "Open" }, "&Open", Caption },
    { { "MainMenu", "Import" }, "&Import Values...", Caption },
    { { "MainMenu", "SaveAs" }, "Save &as...", Caption },
    { { "MainMenu", "GeneratePDFReport" }, "Generate PDF &Report", Caption },
    { { "MainMenu", "Exit" }, "E&xit", Caption },
    { { "MainMenu", "Tools" }, "&Tools", Caption },
    { { "MainMenu", "DeviceSelect" }, "&Device Select", Caption },
    { { "MainMenu", "Images" }, "&Images", Caption },
    { { "MainMenu", "Calculator" }, "&Calculator", Caption },
    { { "MainMenu", "Settings" }, "&Settings", Caption },
    { { "MainMenu", "DriversInstallation" }, "D&rivers Installation", Caption },
    { { "MainMenu", "Help" }, "&Help", Caption },
    { { "MainMenu", "HelpSubmenu" }, "&Help", Caption },
    { { "MainMenu", "About" }, "&About...", Caption },
    { { "MainMenu", "StartMeasurement" }, "Start &Measurement", Caption },
    { { "MainMenu", "SafetyAdvisor" }, "Safety &Advisor", Caption },
    { { "MainMenu", "GenerateVLCTable" }, "Generate &VLC table", Caption },
    { { "MainMenu", "DeleteRow" }, "&Delete Row", Caption },
    { { "MainMenu", "DeleteAll" }, "Delete &All", Caption },

    // The main window.
    { { "MainWindow", "StartButtonHint" }, "Start Measurement", Hint },
    { { "MainWindow", "DeviceStateHint" }, "Device State", Hint },
    { { "MainWindow", "SafetyDistanceLabel" }, "Safety Distance", Caption },
    { { "MainWindow", "SafetyDistanceValueHint" }, "Calculated Safety Distance", Hint },
    { { "MainWindow", "AutomaticReleaseCaption" }, "Automatic Actuator Release", Caption },
    { { "MainWindow", "DistanceCaption" }, "Distance", Caption },
    { { "MainWindow", "DistanceHint" }, "Automatic Actuator Release based on Distance", Hint },
    { { "MainWindow", "DistanceEditHint" }, "Automatic Actuator Release Distance", Hint },
    { { "MainWindow", "SpeedCaption" }, "Speed", Caption },
    { { "MainWindow", "SpeedHint" }, "Automatic Actuator Release based on Speed", Hint },
    { { "MainWindow", "ToolsCaption" }, "Tools", Caption },
    { { "MainWindow", "DeviceSelectButtonHint" }, "Select Safety Device", Hint },
    { { "MainWindow", "SettingsButtonHint" }, "Settings", Hint },
    { { "MainWindow", "ImagesButtonHint" }, "Select Images for PDF Report", Hint },
    { { "MainWindow", "CalculatorButtonHint" }, "Safety Distance Calculator", Hint },
    { { "MainWindow", "DeviceImageHint" }, "Currently selected Safety device", Hint },
    { { "MainWindow", "DeviceLabel" }, "Safety Device", Caption },
    { { "MainWindow", "ParametersLabel" }, "Device parameters", Caption },
    { { "MainWindow", "MachineIDLabel" }, "Machine ID", Caption },
    { { "MainWindow", "NoteLabel" }, "Note", Caption },
    { { "MainWindow", "StatisticsCaption" }, "Statistics", Caption },
    { { "MainWindow", "CountLabel" }, "Count:", Caption },
    { { "MainWindow", "AverageTimeLabel" }, "Mean:", Caption },
    { { "MainWindow", "StandardDeviationLabel" }, "Standard Deviation:", Caption },
    { { "MainWindow", "3StandardDeviationLabel" }, "+3 Standard Deviation:", Caption },
    { { "MainWindow", "MaximumTimeLabel" }, "Maximum:", Caption },
    { { "MainWindow", "CountColumnCaption" }, "#", Caption },
    { { "MainWindow", "StopTimeColumnCaption" }, "Stop Time [ms]", Caption },
    { { "MainWindow", "DemoButtonCaption" }, "Demo", Caption },

    // Messages and the help document's name.
    { { "HMI", "NoDeviceFoundText" }, "No Tarvik device found!", Message, &MessageTexts::noDeviceFound },
    { { "HMI", "NewMeasurementText" }, "Are you sure you want to start a new measurement? All data will be lost!",
        Message, &MessageTexts::newMeasurement },
    { { "HMI", "CloseQueryText" }, "Are you sure you want to quit? All data will be lost!", Message,
        &MessageTexts::closeQuery },
    { { "HMI", "DeleteAllValuesQuery" }, "Are you sure you want to delete all values?", Message,
        &MessageTexts::deleteAllValuesQuery },
    { { "HMI", "DeviceReadyText" }, "Tarvik Device ready.", Message, &MessageTexts::deviceReady },
    { { "HMI", "DeviceConnectedText" }, "Tarvik Device found...", Message, &MessageTexts::deviceConnected },
    { { "HMI", "DriversInstallText" },
        "Please make sure the Tarvik device is connected. After installation unplug and plug the Tarvik device again.",
        Message, &MessageTexts::driversInstall },
    { { "HMI", "DeviceShouldBeCalibratedText" }, "Device should be calibrated!", Message,
        &MessageTexts::deviceShouldBeCalibrated },
    { { "HMI", "InvalidFileText" }, "Invalid/Corrupted file!", Message, &MessageTexts::invalidFile },
    { { "HMI", "ReportNotOpenedText" },
        "The report was written to %1. No program to show PDF files was found; open the file with a PDF viewer.",
        Message, &MessageTexts::reportNotOpened },
    { { "HMI", "DriversInstalledText" },
        "The Tarvik device's serial port is already open to its users (%1). If the device is not found, unplug it "
        "and plug it in again.",
        Message, &MessageTexts::driversInstalled },
    { { "HMI", "InstrumentInvalidDataText" }, "Instrument answers with invalid data", Message,
        &MessageTexts::instrumentInvalidData },
    { { "HMI", "ZeroCountText" }, "The instrument reported a count of 0. It is not a measurement and was left out.",
        Message, &MessageTexts::zeroCountLeftOut },
    { { "HMI", "HelpFileName" }, "user_manual_en.pdf", HelpFileName },
    // Files that are too large, and values changed outside the program.
    { { "HMI", "NotEnoughMemoryText" }, "There is not enough memory for this file.", Message,
        &MessageTexts::notEnoughMemory },
    { { "HMI", "ValuesAlteredText" },
        "The values of this project were changed after it was saved: they do not match the file's checksum.", Message,
        &MessageTexts::valuesAltered },
    // Parts of the status line.
    { { "HMI", "LastCalibrationText" }, "Last Calibration:", Message, &MessageTexts::lastCalibration },
    { { "HMI", "SimulatedInstrumentText" }, "[simulated instrument]", Message, &MessageTexts::simulatedInstrument },
    { { "HMI", "DeleteRowQuery" }, "Are you sure you want to delete the selected value?", Drawn },
    { { "HMI", "DeleteRowsQuery" }, "Are you sure you want to delete the %1 selected values?", Drawn },
    // Drivers Installation on Windows when no installer ships beside the program.
    { { "HMI", "DriversMissingText" },
        "The driver installer %1 is not there. Windows installs the driver of the Tarvik device by itself (through "
        "Windows Update) when the device is plugged in for the first time: plug it in and wait a moment. The driver "
        "can also be downloaded from the maker of the device's USB bridge, FTDI: "
        "https://ftdichip.com/drivers/vcp-drivers/ (virtual COM port) or https://ftdichip.com/drivers/d2xx-drivers/ "
        "(D2XX).",
        Drawn },

    // Opening project files and the help document: what went wrong, in a person's words.
    { { "Files", "OpenFailedText" }, "The project file %1 cannot be opened.", Drawn },
    { { "Files", "OpenUnsavedText" },
        "The measured values have not been saved. Are you sure you want to open another project? They will be "
        "lost!",
        Drawn },
    { { "Files", "NotFoundText" }, "The file does not exist.", Drawn },
    { { "Files", "NoPermissionText" }, "You are not allowed to read the file.", Drawn },
    { { "Files", "NotAFileText" }, "This is a folder or a device, not a file.", Drawn },
    { { "Files", "TooLargeText" }, "The file is too large to be a project file.", Drawn },
    { { "Files", "IncompleteText" }, "The file ends too early: it is incomplete or not a project file.", Drawn },
    { { "Files", "DamagedValuesText" }, "A stored stopping time is damaged.", Drawn },
    { { "Files", "DamagedRecordText" }, "The project's data is damaged.", Drawn },
    { { "Files", "DamagedPictureText" }, "A stored picture is damaged.", Drawn },
    { { "Files", "ReadErrorText" }, "The file could not be read from the disk.", Drawn },
    { { "Files", "NotAProjectText" }, "The file is not a project file, or it is damaged.", Drawn },
    { { "Files", "HelpNotOpenedText" },
        "The manual is %1. No program to show PDF files was found; open the file with a PDF viewer.", Drawn },
    { { "Files", "HelpMissingText" }, "The manual %1 was not found.", Drawn },

    // Button captions of the dialogs.
    { { "Buttons", "OKButtonCaption" }, "OK", Caption },
    { { "Buttons", "CancelButtonCaption" }, "Cancel", Caption },
    { { "Buttons", "CloseButtonCaption" }, "Close", Caption },

    // The safety device selection dialog; each kind's abbreviation (its page) and name are the
    // keys its descriptor names (core/SafetyDevice.h).
    { { "DevicesWindow", "WindowCaption" }, "Device Select", Caption },
    { { "DevicesWindow", "ParametersCaption" }, "Parameters", Caption },
    { { "DevicesWindow", "ResolutionLabel" }, "Resolution d:", Caption },
    { { "DevicesWindow", "HeightLabel" }, "Height H:", Caption },
    { { "DevicesWindow", "MachineIDCaption" }, "Machine ID:", Caption },
    { { "DevicesWindow", "NoteCaption" }, "Note:", Caption },
    { { "DevicesWindow", "VLCAbbreviation" }, "VLC", Caption },
    { { "DevicesWindow", "HLCAbbreviation" }, "HLC", Caption },
    { { "DevicesWindow", "ScannerAbbreviation" }, "Scanner", Caption },
    { { "DevicesWindow", "TwoHandAbbreviation" }, "Two Hand", Caption },
    { { "DevicesWindow", "EStopAbbreviation" }, "E-stop", Caption },
    { { "DevicesWindow", "DoorAbbreviation" }, "Door", Caption },
    { { "DevicesWindow", "MatAbbreviation" }, "Mat", Caption },
    { { "DevicesWindow", "VLCText" }, "Vertical Light Curtain", Caption },
    { { "DevicesWindow", "HLCText" }, "Horizontal Light Curtain", Caption },
    { { "DevicesWindow", "ScannerText" }, "Safety Scanner", Caption },
    { { "DevicesWindow", "TwoHandText" }, "Two Hand Control", Caption },
    { { "DevicesWindow", "EStopText" }, "Emergency stop", Caption },
    { { "DevicesWindow", "DoorText" }, "Door", Caption },
    { { "DevicesWindow", "MatText" }, "Pressure Sensitive Mat", Caption },
    { { "DevicesWindow", "VLCAngleText" }, kVlcAngle, Caption },
    { { "DevicesWindow", "HLCAngleText" }, kHlcAngle, Caption },
    { { "DevicesWindow", "ScannerCrawlingText" }, kScannerCrawling, Caption },
    // The test's details: why, which position of the machine, for whom (core/TestReasons.h).
    { { "DevicesWindow", "ReasonCaption" }, "Reason for the test:", Caption },
    { { "DevicesWindow", "ReasonFirstUse" }, "First use", Caption },
    { { "DevicesWindow", "ReasonPeriodic" }, "Periodic", Caption },
    { { "DevicesWindow", "ReasonAfterRepair" }, "After repair", Caption },
    { { "DevicesWindow", "ReasonAfterChange" }, "After a change to the machine", Caption },
    { { "DevicesWindow", "ReasonOther" }, "Other", Caption },
    { { "DevicesWindow", "ReasonNotGiven" }, "(not given)", Caption },
    { { "DevicesWindow", "ReasonTextHint" }, "What other reason", Hint },
    { { "DevicesWindow", "PositionCaption" }, "Position on the machine:", Caption },
    { { "DevicesWindow", "CustomerCaption" }, "Customer's representative:", Caption },
    { { "DevicesWindow", "NonIndustrialCaption" }, "Non Industrial", Caption },
    { { "DevicesWindow", "NonIndustrialNote" }, "Use for example in the presence of children.", Caption },
    { { "DevicesWindow", "DoorTableNote" }, "Safety distance from Table 4 or Table 5 of ISO 13857:2008", Caption },
    { { "DevicesWindow", "StepHeightLabel" }, "Step Height h:", Caption },

    // The calculator; its pages take the same keys as the device dialog.
    { { "CalculatorWindow", "WindowCaption" }, "Calculator", Caption },
    { { "CalculatorWindow", "ResolutionLabel" }, "Resolution d:", Caption },
    { { "CalculatorWindow", "StopTimeLabel" }, "Stop Time t:", Caption },
    { { "CalculatorWindow", "SafetyDistanceLabel" }, "Safety Distance:", Caption },
    { { "CalculatorWindow", "HeightLabel" }, "Height H:", Caption },
    { { "CalculatorWindow", "VLCAbbreviation" }, "VLC", Caption },
    { { "CalculatorWindow", "VLCText" }, "Vertical Light Curtain", Caption },
    { { "CalculatorWindow", "HLCAbbreviation" }, "HLC", Caption },
    { { "CalculatorWindow", "HLCText" }, "Horizontal Light Curtain", Caption },
    { { "CalculatorWindow", "ScannerAbbreviation" }, "Scanner", Caption },
    { { "CalculatorWindow", "ScannerText" }, "Safety Scanner", Caption },
    { { "CalculatorWindow", "TwoHandAbbreviation" }, "Two Hand", Caption },
    { { "CalculatorWindow", "TwoHandText" }, "Two Hand Control", Caption },
    { { "CalculatorWindow", "EStopAbbreviation" }, "E-stop", Caption },
    { { "CalculatorWindow", "EStopText" }, "Emergency stop", Caption },
    { { "CalculatorWindow", "DoorAbbreviation" }, "Door", Caption },
    { { "CalculatorWindow", "DoorText" }, "Door", Caption },
    { { "CalculatorWindow", "MatAbbreviation" }, "Mat", Caption },
    { { "CalculatorWindow", "MatText" }, "Pressure Sensitive Mat", Caption },
    { { "CalculatorWindow", "DistEmitterReceiverLabel" }, "Distance Emitter-Receiver D:", Caption },
    { { "CalculatorWindow", "SDtoReflectingLabel" }, "to reflecting surface:", Caption },
    { { "CalculatorWindow", "StepHeightLabel" }, "Step Height h:", Caption },
    // The warning under the pages, one line each.
    { { "CalculatorWindow", "WarningTitle" }, "Attention:", Caption },
    { { "CalculatorWindow", "WarningBasis" }, "The calculations are based on the data of the EN 13855.", Caption },
    { { "CalculatorWindow", "WarningCountries" },
        "Consider all country-specific defaults for the determination of the safety distance outside of EU area.",
        Caption },
    { { "CalculatorWindow", "WarningLiability" },
        "All safety data in the manual are to be considered. For the determined safety distances we do not take over "
        "any liability.",
        Caption },

    // The report pictures dialog.
    { { "ImagesWindow", "WindowCaption" }, "Images", Caption },
    { { "ImagesWindow", "Page1Caption" }, "Page 1", Caption },
    { { "ImagesWindow", "Page2Caption" }, "Page 2", Caption },
    { { "ImagesWindow", "NoteCaption" }, "Note:", Caption },
    { { "ImagesWindow", "IncludeInReportCaption" }, "Include in PDF Report", Caption },
    { { "ImagesWindow", "ImagesClickToLoadHint" }, "Click to Load a Picture", Hint },

    // The settings dialog.
    { { "SettingsWindow", "WindowCaption" }, "Settings", Caption },
    { { "SettingsWindow", "UserBoxLabel" }, "User", Caption },
    { { "SettingsWindow", "UserNameLabel" }, "User Name:", Caption },
    { { "SettingsWindow", "CompanyLabel" }, "Company:", Caption },
    { { "SettingsWindow", "LanguageBoxLabel" }, "Language", Caption },
    { { "SettingsWindow", "SSSpeedBoxLabel" }, "Standstill Speed", Caption },
    { { "SettingsWindow", "DirChangeDetectLabel" }, "Detect Direction Change", Caption },
    { { "SettingsWindow", "SSSpeedLabel" }, "SS Speed [mm/s]", Caption },
    { { "SettingsWindow", "SoundBoxLabel" }, "Sound", Caption },
    { { "SettingsWindow", "SoundEnableLabel" }, "Sound Enable", Caption },
    { { "SettingsWindow", "TestButtonHint" }, "Sound Test", Hint },

    // The about window.
    { { "AboutWindow", "WindowCaption" }, "About...", Caption },
    { { "AboutWindow", "Heading" }, "Tarvik Measuring Device", Caption },
    { { "AboutWindow", "UpdateLinkText" }, "SW update at %1", Caption },

    // The safety advisor; its rows and groups take the device dialog's abbreviations.
    { { "AdvisorWindow", "WindowCaption" }, "Safety Advisor", Caption },
    { { "AdvisorWindow", "StopTimeLabel" }, "Stop Time t:", Caption },
    { { "AdvisorWindow", "ResolutionLabel" }, "Resolution:", Caption },
    { { "AdvisorWindow", "ResultsCaption" }, "Results", Caption },
    { { "AdvisorWindow", "EStopRow" }, "E-Stop", Caption },

    // The safety standards, the distance at which the device is mounted and the verdict.
    { { "Standards", "SettingsBoxLabel" }, "Safety Distance Standard", Caption },
    { { "Standards", "MainWindowStandardHint" }, "Standard of the safety distance", Hint },
    { { "Standards", "MountingCaption" }, "Mounting", Caption },
    { { "Standards", "MountedDistanceLabel" }, "Mounted distance:", StandardText, nullptr,
        &StandardTexts::mountedDistanceCaption },
    { { "Standards", "MountedDistanceHint" }, "Where the safety device is mounted; leave empty when not measured",
        StandardText, nullptr, &StandardTexts::mountedDistanceHint },
    { { "Standards", "ResponseTimeLabel" }, "Response time Tr:", StandardText, nullptr,
        &StandardTexts::responseTimeCaption },
    { { "Standards", "BrakeMonitorLabel" }, "Brake monitor Tbm:", StandardText, nullptr,
        &StandardTexts::brakeMonitorCaption },
    { { "Standards", "NoBrakeMonitorLabel" }, "No brake monitor (Tbm = 20 % of T)", StandardText, nullptr,
        &StandardTexts::noBrakeMonitorCaption },
    { { "Standards", "StandardLabel" }, "Standard:", StandardText, nullptr, &StandardTexts::standardCaption },
    { { "Standards", "VerdictPassText" }, "PASS: mounted %1 mm ≥ required %2 mm (margin %3 mm)", StandardText, nullptr,
        &StandardTexts::verdictPass },
    { { "Standards", "VerdictFailText" }, "FAIL: mounted %1 mm < required %2 mm (%3 mm too close)", StandardText,
        nullptr, &StandardTexts::verdictFail },
    { { "Standards", "LargerValueNote" }, "* the larger value. Mounting at the larger value satisfies both standards.",
        Caption },

    // The stop-time chart: how it is opened, its window, and the words drawn on the charts
    // (in the window and on the report's chart page).
    { { "ChartWindow", "MenuCaption" }, "Stop-Time C&hart", Caption },
    { { "ChartWindow", "ButtonHint" }, "Stop-Time Chart", Hint },
    { { "ChartWindow", "WindowCaption" }, "Stop-Time Chart", Caption },
    { { "ChartWindow", "RunChartTab" }, "Run Chart", Caption },
    { { "ChartWindow", "HistogramTab" }, "Histogram", Caption },
    { { "ChartWindow", "SavePng" }, "Save as PNG...", Drawn },
    { { "ChartWindow", "SaveSvg" }, "Save as SVG...", Drawn },
    { { "ChartWindow", "ValueNumber" }, "Value number", Drawn },
    { { "ChartWindow", "StopTime" }, "Stop time [ms]", Drawn },
    { { "ChartWindow", "Count" }, "Count", Drawn },
    { { "ChartWindow", "Values" }, "Stop times", Drawn },
    { { "ChartWindow", "Mean" }, "Mean", Drawn },
    { { "ChartWindow", "MeanPlus3Sigma" }, "Mean + 3 sigma", Drawn },
    { { "ChartWindow", "Maximum" }, "Maximum", Drawn },
    { { "ChartWindow", "TestTime" }, "Test time", Drawn },
    { { "ChartWindow", "Outliers" }, "Outliers", Drawn },
    { { "ChartWindow", "NormalCurve" }, "Normal curve", Drawn },
    { { "ChartWindow", "TooFewValues" }, "At least 2 stop times are needed for a chart.", Drawn },
    { { "ChartWindow", "AllValuesEqual" }, "All stop times are equal: there is no spread to draw.", Drawn },
    { { "ChartWindow", "NotFinite" }, "A stop time is not a number: there is no chart.", Drawn },
    { { "ChartWindow", "ReportChartPageCaption" }, "Add a chart page to the report", Caption },

    // The machine history window; the window composes its texts itself.
    { { "MachineHistory", "MenuCaption" }, "Machine His&tory", Caption },
    { { "MachineHistory", "SettingsBoxLabel" }, "Machine History", Caption },
    { { "MachineHistory", "TrendWarningLabel" }, "Trend warning above [%]:", Caption },
    { { "MachineHistory", "WindowCaption" }, "Machine History", Drawn },
    { { "MachineHistory", "FolderLabel" }, "Folder:", Drawn },
    { { "MachineHistory", "ChooseFolderButton" }, "Choose Folder...", Drawn },
    { { "MachineHistory", "ScanButton" }, "Read Again", Drawn },
    { { "MachineHistory", "CancelButton" }, "Cancel", Drawn },
    { { "MachineHistory", "ExportButton" }, "Export CSV...", Drawn },
    { { "MachineHistory", "ExportAllCheckBox" }, "All machines", Drawn },
    { { "MachineHistory", "MachineIdColumn" }, "Machine ID", Drawn },
    { { "MachineHistory", "TestCountColumn" }, "Tests", Drawn },
    { { "MachineHistory", "LastDateColumn" }, "Last Test", Drawn },
    { { "MachineHistory", "LastVerdictColumn" }, "Last Verdict", Drawn },
    { { "MachineHistory", "TrendColumn" }, "Trend", Drawn },
    { { "MachineHistory", "NoMachineId" }, "(no machine ID)", Drawn },
    { { "MachineHistory", "TrendSteady" }, "steady", Drawn },
    { { "MachineHistory", "TrendRising" }, "rising", Drawn },
    { { "MachineHistory", "TrendWarning" }, "warning", Drawn },
    { { "MachineHistory", "DateColumn" }, "Date", Drawn },
    { { "MachineHistory", "CountColumn" }, "Count", Drawn },
    { { "MachineHistory", "MeanColumn" }, "Mean [ms]", Drawn },
    { { "MachineHistory", "MaximumColumn" }, "Max [ms]", Drawn },
    { { "MachineHistory", "MeanPlus3SigmaColumn" }, "Mean + 3σ [ms]", Drawn },
    { { "MachineHistory", "TestTimeColumn" }, "Test Time [ms]", Drawn },
    { { "MachineHistory", "DeviceColumn" }, "Safety Device", Drawn },
    { { "MachineHistory", "SafetyDistanceColumn" }, "Safety Distance [mm]", Drawn },
    { { "MachineHistory", "MountedDistanceColumn" }, "Mounted [mm]", Drawn },
    { { "MachineHistory", "VerdictColumn" }, "Verdict", Drawn },
    { { "MachineHistory", "FileColumn" }, "File", Drawn },
    { { "MachineHistory", "ModifiedDateHint" }, "* no time of measurement in the file: the date it was last changed",
        Drawn },
    { { "MachineHistory", "ChartTestTime" }, "Test time [ms]", Drawn },
    { { "MachineHistory", "ChartSafetyDistance" }, "Safety distance [mm]", Drawn },
    { { "MachineHistory", "ChartMountedDistance" }, "Mounted distance [mm]", Drawn },
    { { "MachineHistory", "ScanningStatus" }, "Reading project files: %1 of %2", Drawn },
    { { "MachineHistory", "CancelledStatus" }, "Cancelled: %1 read", Drawn },
    { { "MachineHistory", "MachineCountOne" }, "1 machine", Drawn },
    { { "MachineHistory", "MachineCountMany" }, "%1 machines", Drawn },
    { { "MachineHistory", "TestCountOne" }, "1 test", Drawn },
    { { "MachineHistory", "TestCountMany" }, "%1 tests", Drawn },
    { { "MachineHistory", "UnreadableCountOne" }, "1 file unreadable", Drawn },
    { { "MachineHistory", "UnreadableCountMany" }, "%1 files unreadable", Drawn },
    { { "MachineHistory", "UnreadableListLabel" }, "Files that cannot be read:", Drawn },
    { { "MachineHistory", "FolderUnreadableText" }, "The folder cannot be read:", Drawn },
    { { "MachineHistory", "OpenTestHint" }, "Double-click a test to open it as the project", Drawn },
    { { "MachineHistory", "ChooseFolderTitle" }, "Folder of project files", Drawn },
    // Due dates and positions.
    { { "MachineHistory", "DueStateColumn" }, "State", Drawn },
    { { "MachineHistory", "NextDueColumn" }, "Next Due", Drawn },
    { { "MachineHistory", "ReasonColumn" }, "Reason", Drawn },
    { { "MachineHistory", "PositionColumn" }, "Position", Drawn },
    { { "MachineHistory", "NoPosition" }, "(none)", Drawn },
    { { "MachineHistory", "StateOverdue" }, "overdue", Drawn },
    { { "MachineHistory", "StateDueSoon" }, "due soon", Drawn },
    { { "MachineHistory", "StateFine" }, "OK", Drawn },
    { { "MachineHistory", "DueOnlyCheckBox" }, "Overdue and due soon only", Drawn },
    { { "MachineHistory", "TrendJumpHint" }, "After a repair or a change: explains a jump in the stop time", Drawn },
    { { "MachineHistory", "FutureDateHint" }, "Dated after today: the interval runs from today", Drawn },
    // The range a field takes, as its tool tip says while it is outside; %1 the range in signs.
    { { "InputChecks", "RangeHint" }, "Allowed: %1", Drawn },
    // The summary after Import values (project/ValueImport.h).
    { { "Import", "ValuesAdded" }, "Values added: %1", Drawn },
    { { "Import", "NothingAdded" }, "No values were added.", Drawn },
    { { "Import", "LinesSkipped" }, "Lines skipped: %1 (line numbers: %2)", Drawn },
    { { "Import", "ValueRule" }, "A line counts when it holds one stop time in the range %1.", Drawn },

});

static_assert(kTexts.size() == 271);

} // namespace

// The one way to the table from outside, as kTexts has internal linkage. The table is built from
// constant expressions alone (literals, constexpr views and member pointers), so it is filled
// before any dynamic initialisation runs, and a TextCatalogue with static lifetime can be
// constructed from it at any point. Nothing is copied or allocated, so calling this on every
// lookup costs next to nothing. The span and the views in its rows stay valid for the whole run,
// and the order is the same on each call, which lets callers keep an index.
std::span<const CatalogueText> catalogueTexts()
{
    // The array converts to a span that carries its length, 271, so code that loops up to
    // texts.size() follows a longer or shorter table without a change of its own.
    return kTexts;
}

} // namespace tarvik
