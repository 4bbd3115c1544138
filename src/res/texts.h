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

} // namespace texts
