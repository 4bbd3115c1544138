// Every user-visible text of the system, as wide literals shared by the core and the GUI.
#pragma once

#include <string_view>

namespace texts {

// Document
inline constexpr std::wstring_view kUntitledPrefix = L"未命名";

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

} // namespace texts
