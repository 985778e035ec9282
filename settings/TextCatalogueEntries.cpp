// The catalogue's look-ups, in loading order: section, key, built-in English text, target.
// The English texts are the program's own; English.ini holds the same. Menu captions carry
// their keyboard accelerator ("&File").

#include "settings/TextCatalogue.h"

#include <array>

namespace tarvik {
namespace {

using namespace windows;

// Target of the text a control shows. The control name has to match the objectName letter for
// letter, since captionOf() compares with == and, unlike the look-up by section and key, heeds
// case. For example, captionOf("MainForm", "submenu_New") answers "&New" before a load,
// accelerator mark included, while "Submenu_New" finds no entry. A misspelt name still compiles.
// The views are stored as they come, without a copy of the characters, so pass string literals or
// the window constants, never a view of a temporary string.
constexpr TextTarget caption(std::string_view window, std::string_view control)
{
    // The values are matched to TextTarget's members by position: kind, window, control, property,
    // column, message. Window and control have the same type, so swapping them compiles and yields
    // a target that captionOf() cannot find under its real names. The seventh member,
    // standardText, is left out and takes its default, a null pointer. A new member put in the
    // middle of TextTarget shifts the positions in all of these helpers.
    return { TextTargetKind::Control, window, control, TextProperty::Caption, -1, nullptr };
}

// Target of a control's tool tip. A control may have a caption entry and a hint entry side by
// side: CheckBox_Distance has "Distance" as its caption and "Automatic Actuator Release based on
// Distance" as its hint, under two keys. captionOf() passes over hints, so for SB_Start, which has
// a hint entry and no caption entry, it answers with nothing. A hint's text is reached by its
// index, or by its section and key.
constexpr TextTarget hint(std::string_view window, std::string_view control)
{
    // Differs from caption() in the property alone. With Caption here, captionOf() would take the
    // tool tip for the control's text, and for a control that has both entries the earlier row of
    // the table would win.
    return { TextTargetKind::Control, window, control, TextProperty::Hint, -1, nullptr };
}

// Target of a window's title. The main window, the safety advisor and the machine history have no
// entry of this kind, so captionOf() with an empty control answers with nothing for them; the
// machine history's WindowCaption is a drawn() entry instead. The key WindowCaption occurs in
// several sections, so it identifies a title only together with its section.
constexpr TextTarget title(std::string_view window)
{
    // The empty control is what marks the window itself. Views are compared by content, so this
    // default-constructed view also equals a control passed to captionOf() as "". The property
    // stays Caption, which lets captionOf() find titles and control texts with one and the same
    // test.
    return { TextTargetKind::Control, window, {}, TextProperty::Caption, -1, nullptr };
}

// Target of one column heading of a list, counted from 0. The two entries of LW_data agree in
// window, control and property and differ only in the column: 0 is "#" and 1 is "Stop Time [ms]".
// As captionOf() does not look at the column, it gives the heading of column 0 for this list; the
// second one is reached through text("MainWindow", "StopTimeColumnCaption") or by index.
constexpr TextTarget columnCaption(std::string_view window, std::string_view list, int column)
{
    // The one helper that sets the fifth value to something other than -1. Code that reads the
    // target tells a list column from an ordinary caption by column >= 0, so a negative argument
    // would turn the heading into the caption of the list control itself.
    return { TextTargetKind::Control, window, list, TextProperty::Caption, column, nullptr };
}

// Target of a message that the program reads as a field of MessageTexts. The member pointer names
// the field, so a misspelt field stops the build, unlike a misspelt control name. load() writes
// through the pointer without a null check, so an entry of this kind must name a field. It is also
// the only way the fields are filled: one without a row in the table would stay empty even after a
// load. Each field has exactly one row at present; with two, the later row would win.
constexpr TextTarget message(std::string MessageTexts::*field)
{
    // Window and control are empty, and Caption and -1 only fill their places. By those values
    // alone the entry would match captionOf("", ""); the test of the kind in captionOf() is what
    // keeps messages out. The field takes the sixth place, the one load() reads for this kind.
    return { TextTargetKind::Message, {}, {}, TextProperty::Caption, -1, field };
}

// Target of a field of StandardTexts. The pointer is used twice: the TextCatalogue constructor
// stores the row's default through it, and load() later overwrites that with the language file's
// text. These texts are therefore usable before a load, while those of MessageTexts are still
// empty. A null pointer must not be passed, as neither place checks for one. A new field of
// StandardTexts needs a row here, or it stays empty in both states.
constexpr TextTarget standardText(std::string StandardTexts::*field)
{
    // The null pointer in sixth place fills the message slot, so that the field lands in the
    // seventh, standardText. The two pointer types do not convert into each other, so a field put
    // one place too early fails to compile. The property is Caption even for MountedDistanceHint:
    // for this kind it says nothing, and the code that shows the text decides whether it becomes a
    // label or a tool tip.
    return { TextTargetKind::StandardText, {}, {}, TextProperty::Caption, -1, nullptr, field };
}

// Target of a text that has no control and no struct field. After a load it exists only in the
// catalogue's list of texts, reached by section and key or by index. Its names are therefore part
// of the program: renaming such a key in the table still compiles, but a caller that asks for the
// old one gets nothing back. For a message() entry, by contrast, code that reads the field does
// not notice a changed key; only the language files must follow.
constexpr TextTarget drawn()
{
    // Apart from the kind, each value equals the member's default in TextTarget. Both member
    // pointers are null, so load() must not write through them: for this kind it leaves the switch
    // at once and only keeps the text at the entry's index.
    return { TextTargetKind::Drawn, {}, {}, TextProperty::Caption, -1, nullptr, nullptr };
}

// Target of the manual's file name, used by the single row HMI/HelpFileName with the default
// "user_manual_en.pdf". Being a catalogue entry, the name changes with the language: load() writes
// it into the ProgramSettings passed to it, so a language file can name a manual of its own, and a
// reload with a file that lacks the key brings the English one back. The same text can also be
// read through text("HMI", "HelpFileName").
constexpr TextTarget helpFileName()
{
    // Neither member pointer is set, because the destination lies outside the catalogue: load()
    // recognises the kind and assigns settings.helpFileName directly. A second row of this kind
    // would overwrite the first, as there is just the one field.
    return { TextTargetKind::HelpFileName, {}, {}, TextProperty::Caption, -1, nullptr };
}

// Default of DevicesWindow/VLCAngleText, the note in Label9 of the device dialog. The row stores a
// copy of this view, which is a pointer and a length; the characters stay in the string literal,
// which lives as long as the program. The text holds no placeholder, so it can be shown as it is.
constexpr std::string_view kVlcAngle
    = "If the Angle between safety curtain and ground is more than 30 degrees, vertical safety curtain should be used!";
// Default of DevicesWindow/HLCAngleText, shown in Label13 of the device dialog. The compiler joins
// the two literals without adding anything between them, so the space after the comma at the end
// of the first one is needed: without it the text would read "degrees,horizontal". The longer
// messages in the table are split in the same way and carry their space at the end of a piece too.
constexpr std::string_view kHlcAngle = "If the Angle between safety curtain and ground is less than 30 degrees, "
                                       "horizontal safety curtain should be used!";
// Default of DevicesWindow/ScannerCrawlingText, shown in Label15 of the device dialog. The 300mm
// is wording only: no value is taken from it here, and changing it alters just the built-in
// English text. A language file that has the key replaces the whole sentence, number included.
constexpr std::string_view kScannerCrawling
    = "Prevent the possibility of crawling beneath the protective device if you mount the scanner higher than 300mm!";

// The row number is the entry's index, shared with TextCatalogue's loaded texts. Rows may be
// moved, but where a section and key repeat, the look-up by name answers with the first. Repeated
// rows need the same default, because each falls back on its own: Buttons/OKButtonCaption stands
// here three times, for three dialogs. %1 to %6 are stored unreplaced; whoever shows the text
// fills them in, so a new wording must keep them. In pairs such as MachineCountOne and
// MachineCountMany, the first has its number written out and the second takes it as %1.
const std::array kEntries = std::to_array<CatalogueEntry>({
    // Menu captions of the main window.
    { "MainMenu", "File", "&File", caption(kMainForm, "menu_file") },
    { "MainMenu", "New", "&New", caption(kMainForm, "submenu_New") },
    { "MainMenu", "Open", "&Open", caption(kMainForm, "submenu_Open") },
    { "MainMenu", "Import", "&Import Values...", caption(kMainForm, "Import1") },
    { "MainMenu", "SaveAs", "Save &as...", caption(kMainForm, "submenu_SaveAs") },
    { "MainMenu", "GeneratePDFReport", "Generate PDF &Report", caption(kMainForm, "submenu_Report") },
    { "MainMenu", "Exit", "E&xit", caption(kMainForm, "submenu_Exit") },
    { "MainMenu", "Tools", "&Tools", caption(kMainForm, "menu_tools") },
    { "MainMenu", "DeviceSelect", "&Device Select", caption(kMainForm, "submenu_DeviceSelect") },
    { "MainMenu", "Images", "&Images", caption(kMainForm, "submenu_Images") },
    { "MainMenu", "Calculator", "&Calculator", caption(kMainForm, "submenu_Calculator") },
    { "MainMenu", "Settings", "&Settings", caption(kMainForm, "submenu_Settings") },
    { "MainMenu", "DriversInstallation", "D&rivers Installation", caption(kMainForm, "submenu_Driversinstall") },
    { "MainMenu", "Help", "&Help", caption(kMainForm, "menu_help") },
    { "MainMenu", "HelpSubmenu", "&Help", caption(kMainForm, "submenu_help") },
    { "MainMenu", "About", "&About...", caption(kMainForm, "submenu_about") },
    { "MainMenu", "StartMeasurement", "Start &Measurement", caption(kMainForm, "submenu_Start") },
    { "MainMenu", "SafetyAdvisor", "Safety &Advisor", caption(kMainForm, "SafetyAdvisor1") },
    { "MainMenu", "GenerateVLCTable", "Generate &VLC table", caption(kMainForm, "GenerateVLCtable1") },
    { "MainMenu", "DeleteRow", "&Delete Row", caption(kMainForm, "PopupDeleteRows") },
    { "MainMenu", "DeleteAll", "Delete &All", caption(kMainForm, "DeleteAll1") },

    // The main window.
    { "MainWindow", "StartButtonHint", "Start Measurement", hint(kMainForm, "SB_Start") },
    { "MainWindow", "DeviceStateHint", "Device State", hint(kMainForm, "Image_Semafor") },
    { "MainWindow", "SafetyDistanceLabel", "Safety Distance", caption(kMainForm, "Label14") },
    { "MainWindow", "SafetyDistanceValueHint", "Calculated Safety Distance", hint(kMainForm, "Panel1") },
    { "MainWindow", "AutomaticReleaseCaption", "Automatic Actuator Release", caption(kMainForm, "GroupBox1") },
    { "MainWindow", "DistanceCaption", "Distance", caption(kMainForm, "CheckBox_Distance") },
    { "MainWindow", "DistanceHint", "Automatic Actuator Release based on Distance",
        hint(kMainForm, "CheckBox_Distance") },
    { "MainWindow", "DistanceEditHint", "Automatic Actuator Release Distance", hint(kMainForm, "Edit_Distance") },
    { "MainWindow", "SpeedCaption", "Speed", caption(kMainForm, "CheckBox_Speed") },
    { "MainWindow", "SpeedHint", "Automatic Actuator Release based on Speed", hint(kMainForm, "CheckBox_Speed") },
    { "MainWindow", "ToolsCaption", "Tools", caption(kMainForm, "GroupBox5") },
    { "MainWindow", "DeviceSelectButtonHint", "Select Safety Device", hint(kMainForm, "SB_DeviceSelect") },
    { "MainWindow", "SettingsButtonHint", "Settings", hint(kMainForm, "SB_Settings") },
    { "MainWindow", "ImagesButtonHint", "Select Images for PDF Report", hint(kMainForm, "SB_Images") },
    { "MainWindow", "CalculatorButtonHint", "Safety Distance Calculator", hint(kMainForm, "SB_Calculator") },
    { "MainWindow", "DeviceImageHint", "Currently selected Safety device", hint(kMainForm, "Image_Device") },
    { "MainWindow", "DeviceLabel", "Safety Device", caption(kMainForm, "Label_SafetyDeviceCaption") },
    { "MainWindow", "ParametersLabel", "Device parameters", caption(kMainForm, "Label_DeviceParamsCaption") },
    { "MainWindow", "MachineIDLabel", "Machine ID", caption(kMainForm, "Label_MachineIDCaption") },
    { "MainWindow", "NoteLabel", "Note", caption(kMainForm, "Label_NoteCaption") },
    { "MainWindow", "StatisticsCaption", "Statistics", caption(kMainForm, "GroupBox2") },
    { "MainWindow", "CountLabel", "Count:", caption(kMainForm, "Label_CountCaption") },
    { "MainWindow", "AverageTimeLabel", "Mean:", caption(kMainForm, "Label_MeanCaption") },
    { "MainWindow", "StandardDeviationLabel", "Standard Deviation:", caption(kMainForm, "Label_SigmaCaption") },
    { "MainWindow", "3StandardDeviationLabel", "+3 Standard Deviation:", caption(kMainForm, "Label_3SigmaCaption") },
    { "MainWindow", "MaximumTimeLabel", "Maximum:", caption(kMainForm, "Label_MaximumCaption") },
    { "MainWindow", "CountColumnCaption", "#", columnCaption(kMainForm, "LW_data", 0) },
    { "MainWindow", "StopTimeColumnCaption", "Stop Time [ms]", columnCaption(kMainForm, "LW_data", 1) },

    // Messages and the help document's name.
    { "HMI", "NoDeviceFoundText", "No Tarvik device found!", message(&MessageTexts::noDeviceFound) },
    { "HMI", "NewMeasurementText", "Are you sure you want to start a new measurement? All data will be lost!",
        message(&MessageTexts::newMeasurement) },
    { "HMI", "CloseQueryText", "Are you sure you want to quit? All data will be lost!",
        message(&MessageTexts::closeQuery) },
    { "HMI", "DeleteAllValuesQuery", "Are you sure you want to delete all values?",
        message(&MessageTexts::deleteAllValuesQuery) },
    { "HMI", "DeviceReadyText", "Tarvik Device ready.", message(&MessageTexts::deviceReady) },
    { "HMI", "DeviceConnectedText", "Tarvik Device found...", message(&MessageTexts::deviceConnected) },
    { "HMI", "DriversInstallText",
        "Please make sure the Tarvik device is connected. After installation unplug and plug the Tarvik device again.",
        message(&MessageTexts::driversInstall) },
    { "HMI", "DeviceShouldBeCalibratedText", "Device should be calibrated!",
        message(&MessageTexts::deviceShouldBeCalibrated) },
    { "HMI", "InvalidFileText", "Invalid/Corrupted file!", message(&MessageTexts::invalidFile) },
    { "HMI", "ReportNotOpenedText",
        "The report was written to %1. No program to show PDF files was found; open the file with a PDF viewer.",
        message(&MessageTexts::reportNotOpened) },
    { "HMI", "DriversInstalledText",
        "The Tarvik device's serial port is already open to its users (%1). If the device is not found, unplug it "
        "and plug it in again.",
        message(&MessageTexts::driversInstalled) },
    { "HMI", "InstrumentInvalidDataText", "Instrument answers with invalid data",
        message(&MessageTexts::instrumentInvalidData) },
    { "HMI", "ZeroCountText", "The instrument reported a count of 0. It is not a measurement and was left out.",
        message(&MessageTexts::zeroCountLeftOut) },
    { "HMI", "HelpFileName", "user_manual_en.pdf", helpFileName() },
    // Files that are too large, and values changed outside the program.
    { "HMI", "NotEnoughMemoryText", "There is not enough memory for this file.",
        message(&MessageTexts::notEnoughMemory) },
    { "HMI", "ValuesAlteredText",
        "The values of this project were changed after it was saved: they do not match the file's checksum.",
        message(&MessageTexts::valuesAltered) },
    { "HMI", "DeleteRowQuery", "Are you sure you want to delete the selected value?", drawn() },
    { "HMI", "DeleteRowsQuery", "Are you sure you want to delete the %1 selected values?", drawn() },
    // Drivers Installation on Windows when no installer ships beside the program.
    { "HMI", "DriversMissingText",
        "The driver installer %1 is not there. Windows installs the driver of the Tarvik device by itself (through "
        "Windows Update) when the device is plugged in for the first time: plug it in and wait a moment. The driver "
        "can also be downloaded from the maker of the device's USB bridge, FTDI: "
        "https://ftdichip.com/drivers/vcp-drivers/ (virtual COM port) or https://ftdichip.com/drivers/d2xx-drivers/ "
        "(D2XX).",
        drawn() },

    // Opening project files and the help document: what went wrong, in a person's words.
    { "Files", "OpenFailedText", "The project file %1 cannot be opened.", drawn() },
    { "Files", "OpenUnsavedText",
        "The measured values have not been saved. Are you sure you want to open another project? They will be "
        "lost!",
        drawn() },
    { "Files", "NotFoundText", "The file does not exist.", drawn() },
    { "Files", "NoPermissionText", "You are not allowed to read the file.", drawn() },
    { "Files", "NotAFileText", "This is a folder or a device, not a file.", drawn() },
    { "Files", "TooLargeText", "The file is too large to be a project file.", drawn() },
    { "Files", "IncompleteText", "The file ends too early: it is incomplete or not a project file.", drawn() },
    { "Files", "DamagedValuesText", "A stored stopping time is damaged.", drawn() },
    { "Files", "DamagedRecordText", "The project's data is damaged.", drawn() },
    { "Files", "DamagedPictureText", "A stored picture is damaged.", drawn() },
    { "Files", "ReadErrorText", "The file could not be read from the disk.", drawn() },
    { "Files", "NotAProjectText", "The file is not a project file, or it is damaged.", drawn() },
    { "Files", "HelpNotOpenedText",
        "The manual is %1. No program to show PDF files was found; open the file with a PDF viewer.", drawn() },
    { "Files", "HelpMissingText", "The manual %1 was not found.", drawn() },

    // Button captions of the dialogs.
    { "Buttons", "OKButtonCaption", "OK", caption(kDevSelectForm, "Button_OK") },
    { "Buttons", "CancelButtonCaption", "Cancel", caption(kDevSelectForm, "Button_Cancel") },
    { "Buttons", "CloseButtonCaption", "Close", caption(kCalcForm, "Button1") },
    { "Buttons", "OKButtonCaption", "OK", caption(kImagesForm, "Button1") },
    { "Buttons", "OKButtonCaption", "OK", caption(kSettingsForm, "Button3") },
    { "Buttons", "CancelButtonCaption", "Cancel", caption(kSettingsForm, "Button4") },

    // The safety device selection dialog; pages TabSheet1 to TabSheet7 are VLC, HLC, Scanner,
    // TwoHand, EStop, Door, Mat.
    { "DevicesWindow", "WindowCaption", "Device Select", title(kDevSelectForm) },
    { "DevicesWindow", "ParametersCaption", "Parameters", caption(kDevSelectForm, "GroupBox1") },
    { "DevicesWindow", "ParametersCaption", "Parameters", caption(kDevSelectForm, "GroupBox2") },
    { "DevicesWindow", "ParametersCaption", "Parameters", caption(kDevSelectForm, "GroupBox3") },
    { "DevicesWindow", "ParametersCaption", "Parameters", caption(kDevSelectForm, "GroupBox4") },
    { "DevicesWindow", "ParametersCaption", "Parameters", caption(kDevSelectForm, "GroupBox5") },
    { "DevicesWindow", "ParametersCaption", "Parameters", caption(kDevSelectForm, "GroupBox6") },
    { "DevicesWindow", "ResolutionLabel", "Resolution d:", caption(kDevSelectForm, "Label8") },
    { "DevicesWindow", "HeightLabel", "Height H:", caption(kDevSelectForm, "Label10") },
    { "DevicesWindow", "HeightLabel", "Height H:", caption(kDevSelectForm, "Label17") },
    { "DevicesWindow", "MachineIDCaption", "Machine ID:", caption(kDevSelectForm, "Label19") },
    { "DevicesWindow", "NoteCaption", "Note:", caption(kDevSelectForm, "Label20") },
    { "DevicesWindow", "VLCAbbreviation", "VLC", caption(kDevSelectForm, "TabSheet1") },
    { "DevicesWindow", "HLCAbbreviation", "HLC", caption(kDevSelectForm, "TabSheet2") },
    { "DevicesWindow", "ScannerAbbreviation", "Scanner", caption(kDevSelectForm, "TabSheet3") },
    { "DevicesWindow", "TwoHandAbbreviation", "Two Hand", caption(kDevSelectForm, "TabSheet4") },
    { "DevicesWindow", "EStopAbbreviation", "E-stop", caption(kDevSelectForm, "TabSheet5") },
    { "DevicesWindow", "DoorAbbreviation", "Door", caption(kDevSelectForm, "TabSheet6") },
    { "DevicesWindow", "MatAbbreviation", "Mat", caption(kDevSelectForm, "TabSheet7") },
    { "DevicesWindow", "VLCText", "Vertical Light Curtain", caption(kDevSelectForm, "Label1") },
    { "DevicesWindow", "HLCText", "Horizontal Light Curtain", caption(kDevSelectForm, "Label2") },
    { "DevicesWindow", "ScannerText", "Safety Scanner", caption(kDevSelectForm, "Label3") },
    { "DevicesWindow", "TwoHandText", "Two Hand Control", caption(kDevSelectForm, "Label4") },
    { "DevicesWindow", "EStopText", "Emergency stop", caption(kDevSelectForm, "Label5") },
    { "DevicesWindow", "DoorText", "Door", caption(kDevSelectForm, "Label21") },
    { "DevicesWindow", "MatText", "Pressure Sensitive Mat", caption(kDevSelectForm, "Label25") },
    { "DevicesWindow", "VLCAngleText", kVlcAngle, caption(kDevSelectForm, "Label9") },
    { "DevicesWindow", "HLCAngleText", kHlcAngle, caption(kDevSelectForm, "Label13") },
    { "DevicesWindow", "ScannerCrawlingText", kScannerCrawling, caption(kDevSelectForm, "Label15") },

    // The calculator; pages TabSheet1 to TabSheet7 as in the device dialog.
    { "CalculatorWindow", "WindowCaption", "Calculator", title(kCalcForm) },
    { "CalculatorWindow", "ResolutionLabel", "Resolution d:", caption(kCalcForm, "Label11") },
    { "CalculatorWindow", "StopTimeLabel", "Stop Time t:", caption(kCalcForm, "Label12") },
    { "CalculatorWindow", "StopTimeLabel", "Stop Time t:", caption(kCalcForm, "Label25") },
    { "CalculatorWindow", "StopTimeLabel", "Stop Time t:", caption(kCalcForm, "Label18") },
    { "CalculatorWindow", "StopTimeLabel", "Stop Time t:", caption(kCalcForm, "Label26") },
    { "CalculatorWindow", "StopTimeLabel", "Stop Time t:", caption(kCalcForm, "Label48") },
    { "CalculatorWindow", "StopTimeLabel", "Stop Time t:", caption(kCalcForm, "Label50") },
    { "CalculatorWindow", "SafetyDistanceLabel", "Safety Distance:", caption(kCalcForm, "Label15") },
    { "CalculatorWindow", "SafetyDistanceLabel", "Safety Distance:", caption(kCalcForm, "Label27") },
    { "CalculatorWindow", "SafetyDistanceLabel", "Safety Distance:", caption(kCalcForm, "Label19") },
    { "CalculatorWindow", "SafetyDistanceLabel", "Safety Distance:", caption(kCalcForm, "Label1") },
    { "CalculatorWindow", "SafetyDistanceLabel", "Safety Distance:", caption(kCalcForm, "Label52") },
    { "CalculatorWindow", "SafetyDistanceLabel", "Safety Distance:", caption(kCalcForm, "Label55") },
    { "CalculatorWindow", "HeightLabel", "Height H:", caption(kCalcForm, "Label17") },
    { "CalculatorWindow", "HeightLabel", "Height H:", caption(kCalcForm, "Label46") },
    { "CalculatorWindow", "VLCAbbreviation", "VLC", caption(kCalcForm, "TabSheet1") },
    { "CalculatorWindow", "VLCText", "Vertical Light Curtain", caption(kCalcForm, "Label3") },
    { "CalculatorWindow", "HLCAbbreviation", "HLC", caption(kCalcForm, "TabSheet2") },
    { "CalculatorWindow", "HLCText", "Horizontal Light Curtain", caption(kCalcForm, "Label4") },
    { "CalculatorWindow", "ScannerAbbreviation", "Scanner", caption(kCalcForm, "TabSheet3") },
    { "CalculatorWindow", "ScannerText", "Safety Scanner", caption(kCalcForm, "Label5") },
    { "CalculatorWindow", "TwoHandAbbreviation", "Two Hand", caption(kCalcForm, "TabSheet4") },
    { "CalculatorWindow", "TwoHandText", "Two Hand Control", caption(kCalcForm, "Label6") },
    { "CalculatorWindow", "EStopAbbreviation", "E-stop", caption(kCalcForm, "TabSheet5") },
    { "CalculatorWindow", "EStopText", "Emergency stop", caption(kCalcForm, "Label7") },
    { "CalculatorWindow", "DoorAbbreviation", "Door", caption(kCalcForm, "TabSheet6") },
    { "CalculatorWindow", "DoorText", "Door", caption(kCalcForm, "Label45") },
    { "CalculatorWindow", "MatAbbreviation", "Mat", caption(kCalcForm, "TabSheet7") },
    { "CalculatorWindow", "MatText", "Pressure Sensitive Mat", caption(kCalcForm, "Label44") },
    { "CalculatorWindow", "DistEmitterReceiverLabel", "Distance Emitter-Receiver D:", caption(kCalcForm, "Label16") },
    { "CalculatorWindow", "SDtoReflectingLabel", "to reflecting surface:", caption(kCalcForm, "Label10") },

    // The report pictures dialog.
    { "ImagesWindow", "WindowCaption", "Images", title(kImagesForm) },
    { "ImagesWindow", "Page1Caption", "Page 1", caption(kImagesForm, "Label7") },
    { "ImagesWindow", "Page2Caption", "Page 2", caption(kImagesForm, "Label8") },
    { "ImagesWindow", "NoteCaption", "Note:", caption(kImagesForm, "Label1") },
    { "ImagesWindow", "NoteCaption", "Note:", caption(kImagesForm, "Label2") },
    { "ImagesWindow", "NoteCaption", "Note:", caption(kImagesForm, "Label3") },
    { "ImagesWindow", "NoteCaption", "Note:", caption(kImagesForm, "Label4") },
    { "ImagesWindow", "IncludeInReportCaption", "Include in PDF Report", caption(kImagesForm, "CheckBox1") },
    { "ImagesWindow", "IncludeInReportCaption", "Include in PDF Report", caption(kImagesForm, "CheckBox2") },
    { "ImagesWindow", "IncludeInReportCaption", "Include in PDF Report", caption(kImagesForm, "CheckBox3") },
    { "ImagesWindow", "IncludeInReportCaption", "Include in PDF Report", caption(kImagesForm, "CheckBox4") },
    { "ImagesWindow", "ImagesClickToLoadHint", "Click to Load a Picture", hint(kImagesForm, "Image1") },
    { "ImagesWindow", "ImagesClickToLoadHint", "Click to Load a Picture", hint(kImagesForm, "Image2") },
    { "ImagesWindow", "ImagesClickToLoadHint", "Click to Load a Picture", hint(kImagesForm, "Image3") },
    { "ImagesWindow", "ImagesClickToLoadHint", "Click to Load a Picture", hint(kImagesForm, "Image4") },

    // The settings dialog.
    { "SettingsWindow", "WindowCaption", "Settings", title(kSettingsForm) },
    { "SettingsWindow", "UserBoxLabel", "User", caption(kSettingsForm, "GroupBox1") },
    { "SettingsWindow", "UserNameLabel", "User Name:", caption(kSettingsForm, "Label_NameCaption") },
    { "SettingsWindow", "CompanyLabel", "Company:", caption(kSettingsForm, "Label_CompanyCaption") },
    { "SettingsWindow", "LanguageBoxLabel", "Language", caption(kSettingsForm, "GroupBox6") },
    { "SettingsWindow", "SSSpeedBoxLabel", "Standstill Speed", caption(kSettingsForm, "GroupBox2") },
    { "SettingsWindow", "DirChangeDetectLabel", "Detect Direction Change",
        caption(kSettingsForm, "CHB_DirectionChangeDetection") },
    { "SettingsWindow", "SSSpeedLabel", "SS Speed [mm/s]", caption(kSettingsForm, "Label_SSSpeedCaption") },
    { "SettingsWindow", "SoundBoxLabel", "Sound", caption(kSettingsForm, "GroupBox5") },
    { "SettingsWindow", "SoundEnableLabel", "Sound Enable", caption(kSettingsForm, "CHB_SoundEnable") },
    { "SettingsWindow", "TestButtonHint", "Sound Test", hint(kSettingsForm, "Button2") },
    // Re-test planning and the signature the report's sign-off draws.
    { "SettingsWindow", "RetestBoxLabel", "Re-test Planning", caption(kSettingsForm, "GroupBox_Retest") },
    { "SettingsWindow", "RetestIntervalLabel",
        "Re-test interval [months]:", caption(kSettingsForm, "Label_RetestIntervalCaption") },
    { "SettingsWindow", "DueSoonDaysLabel",
        "Due soon within [days]:", caption(kSettingsForm, "Label_DueSoonDaysCaption") },
    { "SettingsWindow", "SignatureLabel", "Signature picture:", caption(kSettingsForm, "Label_SignatureCaption") },
    { "SettingsWindow", "ChooseSignatureButton", "Choose...", caption(kSettingsForm, "Button_ChooseSignature") },
    { "SettingsWindow", "ClearSignatureButton", "Clear", caption(kSettingsForm, "Button_ClearSignature") },
    { "SettingsWindow", "NoSignatureText", "(none: a line to sign on)", caption(kSettingsForm, "Label_NoSignature") },

    // The about window.
    { "AboutWindow", "WindowCaption", "About...", title(kAboutForm) },

    // The safety standards, the distance at which the device is mounted and the verdict.
    { "Standards", "SettingsBoxLabel", "Safety Distance Standard", caption(kSettingsForm, "GroupBox_Standard") },
    { "Standards", "MainWindowStandardHint", "Standard of the safety distance",
        hint(kMainForm, "Label_SafetyDistanceStandard") },
    { "Standards", "MountingCaption", "Mounting", caption(kDevSelectForm, "GroupBox_Mounting") },
    { "Standards", "MountedDistanceLabel", "Mounted distance:", standardText(&StandardTexts::mountedDistanceCaption) },
    { "Standards", "MountedDistanceHint", "Where the safety device is mounted; leave empty when not measured",
        standardText(&StandardTexts::mountedDistanceHint) },
    { "Standards", "ResponseTimeLabel", "Response time Tr:", standardText(&StandardTexts::responseTimeCaption) },
    { "Standards", "BrakeMonitorLabel", "Brake monitor Tbm:", standardText(&StandardTexts::brakeMonitorCaption) },
    { "Standards", "NoBrakeMonitorLabel", "No brake monitor (Tbm = 20 % of T)",
        standardText(&StandardTexts::noBrakeMonitorCaption) },
    { "Standards", "StandardLabel", "Standard:", standardText(&StandardTexts::standardCaption) },
    { "Standards", "VerdictPassText", "PASS: mounted %1 mm ≥ required %2 mm (margin %3 mm)",
        standardText(&StandardTexts::verdictPass) },
    { "Standards", "VerdictFailText", "FAIL: mounted %1 mm < required %2 mm (%3 mm too close)",
        standardText(&StandardTexts::verdictFail) },
    { "Standards", "LargerValueNote", "* the larger value. Mounting at the larger value satisfies both standards.",
        caption(kSafetyAdvisorForm, "Label_LargerValueNote") },

    // The stop-time chart: how it is opened, its window, and the words drawn on the charts
    // (in the window and on the report's chart page).
    { "ChartWindow", "MenuCaption", "Stop-Time C&hart", caption(kMainForm, "submenu_StopTimeChart") },
    { "ChartWindow", "ButtonHint", "Stop-Time Chart", hint(kMainForm, "SB_StopTimeChart") },
    { "ChartWindow", "WindowCaption", "Stop-Time Chart", title(kChartForm) },
    { "ChartWindow", "RunChartTab", "Run Chart", caption(kChartForm, "TabSheet_RunChart") },
    { "ChartWindow", "HistogramTab", "Histogram", caption(kChartForm, "TabSheet_Histogram") },
    { "ChartWindow", "SavePng", "Save as PNG...", drawn() },
    { "ChartWindow", "SaveSvg", "Save as SVG...", drawn() },
    { "ChartWindow", "ValueNumber", "Value number", drawn() },
    { "ChartWindow", "StopTime", "Stop time [ms]", drawn() },
    { "ChartWindow", "Count", "Count", drawn() },
    { "ChartWindow", "Values", "Stop times", drawn() },
    { "ChartWindow", "Mean", "Mean", drawn() },
    { "ChartWindow", "MeanPlus3Sigma", "Mean + 3 sigma", drawn() },
    { "ChartWindow", "Maximum", "Maximum", drawn() },
    { "ChartWindow", "TestTime", "Test time", drawn() },
    { "ChartWindow", "Outliers", "Outliers", drawn() },
    { "ChartWindow", "NormalCurve", "Normal curve", drawn() },
    { "ChartWindow", "TooFewValues", "At least 2 stop times are needed for a chart.", drawn() },
    { "ChartWindow", "AllValuesEqual", "All stop times are equal: there is no spread to draw.", drawn() },
    { "ChartWindow", "NotFinite", "A stop time is not a number: there is no chart.", drawn() },
    { "ChartWindow", "ReportChartPageCaption", "Add a chart page to the report",
        caption(kSettingsForm, "CHB_ReportChartPage") },

    // The machine history window; the window composes its texts itself.
    { "MachineHistory", "MenuCaption", "Machine His&tory", caption(kMainForm, "submenu_MachineHistory") },
    { "MachineHistory", "SettingsBoxLabel", "Machine History", caption(kSettingsForm, "GroupBox_History") },
    { "MachineHistory", "TrendWarningLabel",
        "Trend warning above [%]:", caption(kSettingsForm, "Label_TrendWarningCaption") },
    { "MachineHistory", "WindowCaption", "Machine History", drawn() },
    { "MachineHistory", "FolderLabel", "Folder:", drawn() },
    { "MachineHistory", "ChooseFolderButton", "Choose Folder...", drawn() },
    { "MachineHistory", "ScanButton", "Read Again", drawn() },
    { "MachineHistory", "CancelButton", "Cancel", drawn() },
    { "MachineHistory", "ExportButton", "Export CSV...", drawn() },
    { "MachineHistory", "ExportAllCheckBox", "All machines", drawn() },
    { "MachineHistory", "MachineIdColumn", "Machine ID", drawn() },
    { "MachineHistory", "TestCountColumn", "Tests", drawn() },
    { "MachineHistory", "LastDateColumn", "Last Test", drawn() },
    { "MachineHistory", "LastVerdictColumn", "Last Verdict", drawn() },
    { "MachineHistory", "TrendColumn", "Trend", drawn() },
    { "MachineHistory", "NoMachineId", "(no machine ID)", drawn() },
    { "MachineHistory", "TrendSteady", "steady", drawn() },
    { "MachineHistory", "TrendRising", "rising", drawn() },
    { "MachineHistory", "TrendWarning", "warning", drawn() },
    { "MachineHistory", "DateColumn", "Date", drawn() },
    { "MachineHistory", "CountColumn", "Count", drawn() },
    { "MachineHistory", "MeanColumn", "Mean [ms]", drawn() },
    { "MachineHistory", "MaximumColumn", "Max [ms]", drawn() },
    { "MachineHistory", "MeanPlus3SigmaColumn", "Mean + 3σ [ms]", drawn() },
    { "MachineHistory", "TestTimeColumn", "Test Time [ms]", drawn() },
    { "MachineHistory", "DeviceColumn", "Safety Device", drawn() },
    { "MachineHistory", "SafetyDistanceColumn", "Safety Distance [mm]", drawn() },
    { "MachineHistory", "MountedDistanceColumn", "Mounted [mm]", drawn() },
    { "MachineHistory", "VerdictColumn", "Verdict", drawn() },
    { "MachineHistory", "FileColumn", "File", drawn() },
    { "MachineHistory", "ModifiedDateHint", "* no time of measurement in the file: the date it was last changed",
        drawn() },
    { "MachineHistory", "ChartTestTime", "Test time [ms]", drawn() },
    { "MachineHistory", "ChartSafetyDistance", "Safety distance [mm]", drawn() },
    { "MachineHistory", "ChartMountedDistance", "Mounted distance [mm]", drawn() },
    { "MachineHistory", "ScanningStatus", "Reading project files: %1 of %2", drawn() },
    { "MachineHistory", "CancelledStatus", "Cancelled: %1 read", drawn() },
    { "MachineHistory", "MachineCountOne", "1 machine", drawn() },
    { "MachineHistory", "MachineCountMany", "%1 machines", drawn() },
    { "MachineHistory", "TestCountOne", "1 test", drawn() },
    { "MachineHistory", "TestCountMany", "%1 tests", drawn() },
    { "MachineHistory", "UnreadableCountOne", "1 file unreadable", drawn() },
    { "MachineHistory", "UnreadableCountMany", "%1 files unreadable", drawn() },
    { "MachineHistory", "UnreadableListLabel", "Files that cannot be read:", drawn() },
    { "MachineHistory", "FolderUnreadableText", "The folder cannot be read:", drawn() },
    { "MachineHistory", "OpenTestHint", "Double-click a test to open it as the project", drawn() },
    { "MachineHistory", "ChooseFolderTitle", "Folder of project files", drawn() },
    // The range a field takes, as its tool tip says while it is outside; %1 the range in signs.
    { "InputChecks", "RangeHint", "Allowed: %1", drawn() },
    // The summary after Import values (project/ValueImport.h).
    { "Import", "ValuesAdded", "Values added: %1", drawn() },
    { "Import", "NothingAdded", "No values were added.", drawn() },
    { "Import", "LinesSkipped", "Lines skipped: %1 (line numbers: %2)", drawn() },
    { "Import", "ValueRule", "A line counts when it holds one stop time in the range %1.", drawn() },
    // The report's own texts, written in the report's language (report/ReportTextKeys.cpp); its
    // chart page takes those of ChartWindow.
    { "Report", "Title", "Stop time measurement protocol", drawn() },
    { "Report", "Date", "Date:", drawn() },
    { "Report", "Time", "Time:", drawn() },
    { "Report", "Company", "Company:", drawn() },
    { "Report", "MeasuredBy", "Measured by:", drawn() },
    { "Report", "MachineID", "Machine ID:", drawn() },
    { "Report", "Note", "Note:", drawn() },
    { "Report", "SafetyDevice", "Safety Device:", drawn() },
    { "Report", "DeviceParams", "Device params:", drawn() },
    { "Report", "StandstillSpeed", "Standstill Speed:", drawn() },
    { "Report", "DeviceID", "Device ID:", drawn() },
    { "Report", "DeviceIDValue", "Tarvik device, Manufacturer: Orsa Milvane, ", drawn() },
    { "Report", "DeviceSN", "Device SN:", drawn() },
    { "Report", "LastCalibration", "Last Calibration:", drawn() },
    { "Report", "NotCalibrated", "Device should be calibrated!", drawn() },
    { "Report", "Instrument", "Instrument:", drawn() },
    { "Report", "InstrumentNotRecorded", "not recorded", drawn() },
    { "Report", "MeasuredValues", "Measured Values", drawn() },
    { "Report", "ValuesAltered", "Warning: these values were changed after the project file was saved!", drawn() },
    { "Report", "ColumnHeader", "                   #                     Result [ms]", drawn() },
    { "Report", "MeanTime", "Mean time:             ", drawn() },
    { "Report", "MaximumTime", "Maximum time:          ", drawn() },
    { "Report", "Plus3Sigma", "+3 standard deviation: ", drawn() },
    { "Report", "NoTimeValue", "-- --- ms", drawn() },
    { "Report", "SafetyDistance", "Safety Distance: ", drawn() },
    { "Report", "NoSafetyDistance", "-- --- mm / -- --- Inch", drawn() },
    { "Report", "CheckMinimum", "Check the minimum safety distance!", drawn() },
    { "Report", "IsoHeading", "ISO 13855:2010", drawn() },
    { "Report", "IsoSubheading", "How to calculate the overall system stopping performance", drawn() },
    { "Report", "IsoText1",
        "One measurement is not sufficient for calculating the minimum distance. At least 10 measurements are",
        drawn() },
    { "Report", "IsoText2", "required.", drawn() },
    { "Report", "IsoText3",
        "A statistical way of covering 99.7% of all individuals in a normally distributed population is to calculate "
        "the",
        drawn() },
    { "Report", "IsoText4", "mean value +-3 standard deviations.", drawn() },
    { "Report", "IsoText5",
        "The highest measured value or the mean plus three standard deviations, whichever is the greater, should be",
        drawn() },
    { "Report", "IsoText6", "used in the calculation of the minimum distance.", drawn() },
    { "Report", "VerdictHeading", "Verdict after %1:", drawn() },
    { "Report", "VerdictPass", "PASS: mounted %1 mm >= required %2 mm, margin %3 mm", drawn() },
    { "Report", "VerdictFail", "FAIL: mounted %1 mm < required %2 mm, %3 mm too close", drawn() },
    { "Report", "AnsiSubheading", "How the safety distance is calculated", drawn() },
    { "Report", "AnsiFormula", "Ds = K x [T + Tr + Tbm] + Dpf, with the hand speed constant K = 63 in/s", drawn() },
    { "Report", "AnsiStoppingTime",
        "T   = %1 ms: stopping time, the greater of mean + 3 standard deviations and maximum", drawn() },
    { "Report", "AnsiResponseTime", "Tr  = %1 ms: response time of the safety device", drawn() },
    { "Report", "AnsiBrakeMonitor", "Tbm = %1 ms: brake monitor allowance", drawn() },
    { "Report", "AnsiNoBrakeMonitor", "Tbm = %1 ms: no brake monitor, 20 % of T", drawn() },
    { "Report", "AnsiPenetration", "Dpf = %1 in: depth penetration factor", drawn() },
    { "Report", "AnsiResult", "Ds  = 63 in/s x [%1 s + %2 s + %3 s] + %4 in = %5 in = %6 mm", drawn() },
    { "Report", "AnsiTooFewValues", "At least 10 measurements are required.", drawn() },
    { "Report", "Position", "Position:", drawn() },
    { "Report", "Reason", "Reason for test:", drawn() },
    { "Report", "ReasonFirstUse", "First use", drawn() },
    { "Report", "ReasonPeriodic", "Periodic test", drawn() },
    { "Report", "ReasonAfterRepair", "After a repair", drawn() },
    { "Report", "ReasonAfterChange", "After a change to the machine", drawn() },
    { "Report", "ReasonOther", "Other: %1", drawn() },
    { "Report", "NextTestDue", "Next test due: %1", drawn() },
    { "Report", "SignOffHeading", "Sign-off", drawn() },
    { "Report", "Tester", "Tester:", drawn() },
    { "Report", "SignOffDate", "Date:", drawn() },
    { "Report", "TesterSignature", "Signature of the tester", drawn() },
    { "Report", "CustomerSignature", "Customer's representative:", drawn() },
    { "Report", "GeneratingImages", "Generating images ", drawn() },
    { "Report", "SignatureUnreadable",
        "The signature picture %1 cannot be read (%2). The report has a line to sign on instead.", drawn() },
});

// Stops the build when a row is added or dropped without changing the number here, so the size of
// the table cannot shift unnoticed. With one new row the count is 330 and this line must say so.
// It checks the number alone: a row replaced by another, a doubled row or a wrong key passes. The
// test works at compile time although the table is const and not constexpr, because to_array
// counts the rows and the count is part of the array's type.
static_assert(kEntries.size() == 329);

} // namespace

// The one way to the table from other source files, since kEntries has internal linkage. Each call
// gives a view of the same array, so an index found in one call is valid in the next;
// TextCatalogue relies on this when it fetches the entries anew in each method and uses the
// position for its own list of texts. Valid indices run from 0 to 328. The caller owns nothing and
// has nothing to release.
std::span<const CatalogueEntry> catalogueEntries()
{
    // The array converts to a span, which is a pointer and a length, so no entry is copied.
    // Returning it is sound because kEntries is defined at namespace scope and lasts until the
    // program ends; a span of a local array would dangle. The same lifetime holds for the default
    // texts, so views that text() gives out before a load do not expire. The span's elements are
    // const, so callers can read the entries but not alter them.
    return kEntries;
}

} // namespace tarvik
