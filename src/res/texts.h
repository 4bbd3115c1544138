// Every user-visible text of the system, shared by the core, the GUI and the command line.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace texts {

// Document
inline constexpr std::wstring_view kUntitledPrefix = L"未命名";
inline constexpr std::wstring_view kProductTitle = L"Tessara 多臂纹版编辑器";
inline constexpr std::wstring_view kReadErrorCaption = L"文件读取错误";
inline constexpr std::wstring_view kReadErrorText = L"文件格式不合法！";
inline constexpr std::wstring_view kSaveErrorCaption = L"保存文件错误";
inline constexpr std::wstring_view kSaveErrorText = L"无法保存到当前文件中！";
inline constexpr std::wstring_view kSaveQuestionCaption = L"保存提示";
inline constexpr std::wstring_view kSaveQuestionText = L"数据内容已经被修改了，您要保存吗？";
inline constexpr std::wstring_view kFileFilterDefault = L"默认格式文件(*.heb)";
inline constexpr std::wstring_view kFileFilterAll = L"所有文件(*.*)";
inline constexpr std::wstring_view kPasteErrorCaption = L"粘贴错误";
inline constexpr std::wstring_view kPasteMismatchText = L"拷贝和粘贴数据不匹配！";

// Preview
inline constexpr std::wstring_view kPreviewCaption = L"预览";
inline constexpr std::wstring_view kPreviewOk = L"确定";
inline constexpr std::wstring_view kPreviewCancel = L"取消";
// %ld stands for the number of rows written out.
inline constexpr std::wstring_view kPreviewTitle = L"预览所有的数据 - 总纬数(%ld)";

// Download dialog
inline constexpr std::wstring_view kDownloadCaption = L"下载";
inline constexpr std::wstring_view kDownloadStart = L"下载";
inline constexpr std::wstring_view kDownloadCancel = L"取消";
inline constexpr std::wstring_view kDownloadAbort = L"中止";
inline constexpr std::wstring_view kDownloadConnected = L"设备已连接";
inline constexpr std::wstring_view kDownloadNotConnected = L"设备没有连接";
inline constexpr std::wstring_view kDownloadChipLabel = L"选择设备类型：";
inline constexpr std::wstring_view kDownloadLengthLabel = L"写入数据长度：";

// Download
inline constexpr std::wstring_view kDownloadPrompt = L"请点击“下载”开始";
inline constexpr std::wstring_view kDownloadVerifyStart = L"开始校验";
inline constexpr std::wstring_view kDownloadWritten = L"下载已经完成";
inline constexpr std::wstring_view kDownloadVerified = L"下载完成，校验成功！";
// Followed by the percentage with two decimals and "%".
inline constexpr std::wstring_view kDownloadWriteProgress = L"当前下载进度：";
inline constexpr std::wstring_view kDownloadVerifyProgress = L"当前校验进度：";
inline constexpr std::wstring_view kDownloadWriteFailed = L"写入数据失败！";
inline constexpr std::wstring_view kDownloadWriteAborted = L"写入数据时被中止！";
inline constexpr std::wstring_view kDownloadVerifyReadFailed = L"校验读数据失败！";
inline constexpr std::wstring_view kDownloadVerifyAborted = L"校验读数据时被中止！";
inline constexpr std::wstring_view kDownloadVerifyMismatch = L"校验结果不符合！";

// Grid
// %d stands for the loop body's number, counted from 1.
inline constexpr std::wstring_view kGridTitle = L"循环体(%d)";
inline constexpr std::wstring_view kGridPickCountLabel = L"单次循环纬数：";
inline constexpr std::wstring_view kGridLoopCountLabel = L"循环次数";
inline constexpr std::wstring_view kGridDobbyCaption = L"纹版机数据";
inline constexpr std::wstring_view kGridColourCaption = L"选色数据";
inline constexpr std::wstring_view kGridRaisingCaption = L"起毛";
inline constexpr std::wstring_view kGridTakeUpCaption = L"卷取";
inline constexpr std::wstring_view kGridLetOffCaption = L"送经";

// View
inline constexpr std::wstring_view kNew = L"新建";
inline constexpr std::wstring_view kNewTip = L"新建一个空白文档（Ctrl+N）";
inline constexpr std::wstring_view kOpen = L"打开";
inline constexpr std::wstring_view kOpenTip = L"打开一个现有文档（Ctrl+O）";
inline constexpr std::wstring_view kSave = L"保存";
inline constexpr std::wstring_view kSaveTip = L"保存当前文档（Ctrl+S）";
inline constexpr std::wstring_view kSaveAs = L"另存";
inline constexpr std::wstring_view kSaveAsTip = L"将当前文档另存为一个新文档";
inline constexpr std::wstring_view kClose = L"关闭";
inline constexpr std::wstring_view kCloseTip = L"关闭当前文档（Ctrl+W）";
inline constexpr std::wstring_view kSetting = L"设置";
inline constexpr std::wstring_view kSettingTip = L"设置相关的参数";
inline constexpr std::wstring_view kHelp = L"帮助";
inline constexpr std::wstring_view kHelpTip = L"显示版本信息";
inline constexpr std::wstring_view kAppendLoopBody = L"追加";
inline constexpr std::wstring_view kAppendLoopBodyTip = L"在末尾追加一个循环体";
inline constexpr std::wstring_view kInsertLoopBody = L"插入";
inline constexpr std::wstring_view kInsertLoopBodyTip = L"在当前位置插入一个循环体";
inline constexpr std::wstring_view kMoveLoopBodyUp = L"上移";
inline constexpr std::wstring_view kMoveLoopBodyUpTip = L"把当前循环体向上移动";
inline constexpr std::wstring_view kMoveLoopBodyDown = L"下移";
inline constexpr std::wstring_view kMoveLoopBodyDownTip = L"把当前循环体向下移动";
inline constexpr std::wstring_view kCopyLoopBody = L"复制";
inline constexpr std::wstring_view kCopyLoopBodyTip = L"复制当前循环体并插入到当前";
inline constexpr std::wstring_view kDeleteLoopBody = L"删除";
inline constexpr std::wstring_view kDeleteLoopBodyTip = L"删除当前选中的循环体";
inline constexpr std::wstring_view kPreview = L"预览";
inline constexpr std::wstring_view kPreviewTip = L"预览所有数据";
inline constexpr std::wstring_view kDownload = L"下载";
inline constexpr std::wstring_view kDownloadTip = L"把当前文档的内容下载到设备中（Ctrl+D）";
inline constexpr std::wstring_view kAppendPick = L"追加一纬";
inline constexpr std::wstring_view kAppendPickTip = L"在末尾追加一纬";
inline constexpr std::wstring_view kInsertPick = L"插入一纬";
inline constexpr std::wstring_view kInsertPickTip = L"在当前位置插入一纬";
inline constexpr std::wstring_view kEraseSelection = L"擦除所选";
inline constexpr std::wstring_view kEraseSelectionTip = L"擦除被选中的数据";
inline constexpr std::wstring_view kDeleteSelectedPicks = L"删除所选";
inline constexpr std::wstring_view kDeleteSelectedPicksTip = L"删除被选中的相关纬";
inline constexpr std::wstring_view kCopySelection = L"复制所选";
inline constexpr std::wstring_view kCopySelectionTip = L"复制选中的数据";
inline constexpr std::wstring_view kPaste = L"粘贴";
inline constexpr std::wstring_view kPasteTip = L"把先前复制的内容粘贴到当前位置";
inline constexpr std::wstring_view kDrawMode = L"绘图模式";
inline constexpr std::wstring_view kEraseMode = L"擦除模式";
inline constexpr std::wstring_view kCopyMode = L"拷贝模式";
inline constexpr std::wstring_view kLoopBodyListLabel = L"循环体列表：";
inline constexpr std::wstring_view kDataListLabel = L"数据列表：";
inline constexpr std::wstring_view kTotalPicksLabel = L"总纬数：";
// The file dialogs return no read-only file and no file in a write-protected folder; %1 is the
// path.
inline constexpr std::wstring_view kReadOnlyChoiceText =
    L"%1\n此文件或其所在的文件夹是只读的。\n请选择其他文件。";

// Settings
inline constexpr std::wstring_view kSettingCaption = L"设置";
inline constexpr std::wstring_view kSettingOk = L"确定";
inline constexpr std::wstring_view kSettingCancel = L"取消";
inline constexpr std::wstring_view kSettingLoopCountLabel = L"循环次数预设值：";
inline constexpr std::wstring_view kSettingPickCountLabel = L"单次循环纬数预设值：";

// About
inline constexpr std::wstring_view kAboutCaption = L"帮助";
inline constexpr std::wstring_view kAboutLegendLine1 =
    L"1---24多臂拉刀 25,26空  27定位停车  28空纬不检纱";
inline constexpr std::wstring_view kAboutLegendLine2 =
    L"29，30电子起毛  31,32停卷停送  33---40电子选纬器";

// Command line
// Narrow UTF-8 literals: the command line prints UTF-8 and its messages are English, while the
// GUI's texts above are wide. %1 to %9 stand for the values given to FillPlaceholders.

// The text with each %1 to %9 replaced by the value of that number; values are not rescanned.
inline std::string FillPlaceholders(std::string_view text,
                                    std::initializer_list<std::string_view> values) {
    std::string filled;
    filled.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool placeholder = text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' &&
                                 text[i + 1] <= '9' &&
                                 static_cast<std::size_t>(text[i + 1] - '1') < values.size();
        if (placeholder) {
            filled += values.begin()[text[i + 1] - '1'];
            ++i;
        } else {
            filled += text[i];
        }
    }
    return filled;
}

inline constexpr std::string_view kCliUsage = "usage: tessara-cli COMMAND [ARGS...]";
inline constexpr std::string_view kCliCommandsHeading = "commands:";
inline constexpr std::string_view kCliSynopsisInfo =
    "info FILE.heb                     loop bodies, picks, total picks, image length";
inline constexpr std::string_view kCliSynopsisValidate =
    "validate FILE...                  FILE: ok, or FILE: <reason>";
inline constexpr std::string_view kCliSynopsisExport =
    "export FILE.heb [-o OUT.json]     the program as JSON";
inline constexpr std::string_view kCliSynopsisImport =
    "import FILE.json -o OUT.heb       a program from JSON";
inline constexpr std::string_view kCliSynopsisChips =
    "chips                             the EEPROM chip types";
inline constexpr std::string_view kCliSynopsisDownload =
    "download FILE.heb [--chip NAME]   write a program into the EEPROM and verify it";
inline constexpr std::string_view kCliSynopsisRead =
    "read OUT.heb [--chip NAME]        read a program back from the EEPROM";
inline constexpr std::string_view kCliBridgeHelp =
    "The bridge is chosen by TESSARA_BRIDGE: auto, sim[:FILE][,OPTION...], i2c:/dev/i2c-N (Linux), "
    "dll:PATH (Windows), none.";
inline constexpr std::string_view kCliExitStatusHelp =
    "Exit status: 0 success, 1 invalid input or failed operation, 2 usage error.";
inline constexpr std::string_view kCliTryHelp = "Try 'tessara-cli --help'.";
inline constexpr std::string_view kCliUnknownCommand = "unknown command '%1'";

// Options and operands
inline constexpr std::string_view kCliUnknownOption = "unknown option '%1'";
inline constexpr std::string_view kCliOutputNeedsFileName = "option -o needs a file name";
inline constexpr std::string_view kCliOutputGivenTwice = "option -o given twice";
inline constexpr std::string_view kCliInfoTakesOneFile = "info takes one program file";
inline constexpr std::string_view kCliValidateTakesFiles =
    "validate takes one or more program files";
inline constexpr std::string_view kCliExportTakesOneFile = "export takes one program file";
inline constexpr std::string_view kCliImportTakesOneFile = "import takes one JSON file";
inline constexpr std::string_view kCliImportNeedsOutput = "import needs -o OUT.heb";
inline constexpr std::string_view kCliChipsTakesNoArguments = "chips takes no arguments";
// These follow the command's name and ": ".
inline constexpr std::string_view kCliChipNeedsName = "--chip needs a chip name";
inline constexpr std::string_view kCliOneFileOnly = "one file only";
inline constexpr std::string_view kCliNeedsAFile = "needs a file";
inline constexpr std::string_view kCliUnknownChip = "unknown chip '%1' (see 'tessara-cli chips')";

// Files; these follow the file's name and ": ".
inline constexpr std::string_view kCliCannotOpenFile = "cannot open the file";
inline constexpr std::string_view kCliCannotWriteFile = "cannot write the file";
inline constexpr std::string_view kCliCannotBeWritten = "cannot be written";
inline constexpr std::string_view kCliCannotWriteStandardOutput = "cannot write to standard output";

// info: the labels end where the values' column begins.
inline constexpr std::string_view kCliInfoFile = "file:";
inline constexpr std::string_view kCliInfoLoopBodies = "loop bodies:";
inline constexpr std::string_view kCliInfoPicks = "picks:";
inline constexpr std::string_view kCliInfoTotalPicks = "total picks:";
inline constexpr std::string_view kCliInfoImageLength = "image length:";
inline constexpr std::string_view kCliByteCount = "%1 bytes";
inline constexpr std::string_view kCliColumnLoopBody = "loop body";
inline constexpr std::string_view kCliColumnPicks = "picks";
inline constexpr std::string_view kCliColumnLoopCount = "loop count";

// Program images
inline constexpr std::string_view kCliImageOk = "ok";
inline constexpr std::string_view kCliImageTooShort = "too short to be a program image";
inline constexpr std::string_view kCliImageBadMagic = "not a program image (bad magic number)";
inline constexpr std::string_view kCliImageTruncatedTable = "truncated loop body table";
inline constexpr std::string_view kCliImageTruncatedPickData = "truncated pick data";
inline constexpr std::string_view kCliImageBadEndMarker = "bad end marker";
inline constexpr std::string_view kCliImageChecksumOutside =
    "checksum range runs past the end of the image";
inline constexpr std::string_view kCliImageChecksumMismatch = "checksum mismatch";
inline constexpr std::string_view kCliImageUnsupportedBytesPerPick =
    "unsupported number of bytes per pick";
inline constexpr std::string_view kCliImageEmptyFile = "empty file";
inline constexpr std::string_view kCliImageInvalid = "invalid program image";

// JSON programs; loop bodies and picks are counted from 1.
inline constexpr std::string_view kCliJsonInvalid = "not valid JSON (at byte %1)";
inline constexpr std::string_view kCliJsonNeedsLoopBodies =
    "expected an object with a \"loopBodies\" array";
inline constexpr std::string_view kCliJsonLoopBody = "loop body %1";
// %1 is the loop body as kCliJsonLoopBody names it, %2 the pick's number.
inline constexpr std::string_view kCliJsonPick = "%1, pick %2";
inline constexpr std::string_view kCliJsonLoopBodyNotObject =
    "must be an object with \"loopCount\" and \"picks\"";
inline constexpr std::string_view kCliJsonBadLoopCount =
    "\"loopCount\" must be an integer from 0 to 4294967295";
inline constexpr std::string_view kCliJsonPicksNotArray = "\"picks\" must be an array";
inline constexpr std::string_view kCliJsonPickNotObject =
    "must be an object with \"channels\" and \"values\"";
inline constexpr std::string_view kCliJsonBadChannels =
    "\"channels\" must be a string of 40 characters, each 0 or 1";
inline constexpr std::string_view kCliJsonBadValues =
    "\"values\" must be 3 integers from 0 to 255 (raising, take-up, let-off)";

// Chips and bridges
inline constexpr std::string_view kCliColumnType = "TYPE";
inline constexpr std::string_view kCliColumnName = "NAME";
inline constexpr std::string_view kCliColumnBytes = "BYTES";
inline constexpr std::string_view kCliColumnPage = "PAGE";
inline constexpr std::string_view kCliColumnAddressBytes = "ADDRESS BYTES";
inline constexpr std::string_view kCliColumnDeviceAddressBits = "DEVICE ADDRESS BITS";
inline constexpr std::string_view kCliColumnWriteCycle = "WRITE CYCLE";
inline constexpr std::string_view kCliMilliseconds = "ms";
inline constexpr std::string_view kCliNoBridgeConnected =
    "no bridge connected (TESSARA_BRIDGE chooses it, see --help)";
inline constexpr std::string_view kCliDownloadNotStarted = "the download could not be started";
// Followed by ": " and the download's status text.
inline constexpr std::string_view kCliDownloadFailed = "download failed";
// Followed by ": " and why the image is not a program.
inline constexpr std::string_view kCliChipProgramDamaged = "the chip's program is damaged";
// %1 is the number of bytes, %2 the chip's name.
inline constexpr std::string_view kCliBytesReadFromChip = "%1 bytes read from the %2";
inline constexpr std::string_view kCliUnknownChipType = "unknown chip type";
inline constexpr std::string_view kCliChipReadFailed = "reading the chip failed at address %1";
inline constexpr std::string_view kCliChipHoldsNoProgram =
    "the chip holds no program (no image header at address 0)";
// %1 is the image length the header gives, %2 the chip's name, %3 its capacity in bytes.
inline constexpr std::string_view kCliChipImageTooLong =
    "the chip's header describes %1 bytes, more than a %2 holds (%3)";
inline constexpr std::string_view kCliBridgeI2cNeedsDevice =
    "i2c: needs the adapter's device, e.g. i2c:/dev/i2c-1";
inline constexpr std::string_view kCliBridgeDllNeedsPath =
    "dll: needs the bridge library's path, e.g. dll:C:\\Tessara\\USBIOX.DLL";
inline constexpr std::string_view kCliUnknownBridge =
    "unknown bridge '%1' (auto, sim[:FILE][,OPTION...], i2c:/dev/i2c-N on Linux, dll:PATH on "
    "Windows, none)";
inline constexpr std::string_view kCliSimOptionNeedsNumber = "sim option '%1' needs a number";
inline constexpr std::string_view kCliUnknownSimOption =
    "unknown sim option '%1' (fail-write=K, fail-read=K, corrupt=ADDR, absent)";
inline constexpr std::string_view kCliSimNeedsFile = "sim: needs a file name after ':'";
inline constexpr std::string_view kCliSimBadSyntax = "sim must be followed by :FILE or ,OPTION";
inline constexpr std::string_view kCliSimFileWrongSize =
    "sim file '%1' holds %2 bytes, which is not the capacity of any chip type";
inline constexpr std::string_view kCliSimFileNotWritable =
    "sim file '%1' cannot be opened for writing";

} // namespace texts
