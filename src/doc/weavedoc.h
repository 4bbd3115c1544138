// The weave program model: picks, loop bodies and the document that holds them.
#pragma once

#include "doc/reason.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <system_error>
#include <vector>

// One pick: 40 on/off channels (cells 0..39) and raising, take-up, let-off (cells 40..42).
struct CPickRow {
    static constexpr int kChannelCount = 40;
    // Channels 0..23 drive the dobby's knives.
    static constexpr int kKnifeCount = 24;
    static constexpr int kCellCount = 43;
    static constexpr int kRaising = 40;
    static constexpr int kTakeUp = 41;
    static constexpr int kLetOff = 42;
    // The other channels' groups by their first cell: spare, positioning stop and empty pick
    // from kKnifeCount, electronic raising and stop take-up/let-off from 28, weft selectors from
    // 32.
    static constexpr int kFirstRaisingCell = 28;
    static constexpr int kFirstSelectorCell = 32;

    std::array<std::int32_t, kCellCount> m_data{};

    void Clear() { m_data.fill(0); }
    bool operator==(const CPickRow&) const = default;
};

// A run of picks that the loom weaves m_nLoopCount times in a row.
class CLoopBody {
public:
    // The most picks a loop body is given by the editor, its settings and the WIF reader.
    static constexpr std::int32_t kMaxPickCount = 60000;
    // The largest loop count the editor's input takes.
    static constexpr std::int32_t kMaxLoopCount = 60000;

    std::vector<CPickRow> m_picks;
    std::int32_t m_nLoopCount = 1;

    int GetPickCount() const { return static_cast<int>(m_picks.size()); }
    // The loop count as the image stores it and the loom reads it: unsigned, so that a count of
    // 2^31 or more read from a file is woven that often, not skipped.
    std::uint32_t GetLoopCount() const { return static_cast<std::uint32_t>(m_nLoopCount); }
    CPickRow& GetPick(int index) { return m_picks[static_cast<std::size_t>(index)]; }
    const CPickRow& GetPick(int index) const { return m_picks[static_cast<std::size_t>(index)]; }
    void SetPickCount(int count);
    void InsertPick(int index);
    void AppendPick();
    void ErasePicks(int first, int last);

    bool operator==(const CLoopBody&) const = default;
};

// Why ReadImage refused an image; the editor shows one message for all of them.
enum class EImageError {
    None,
    TooShort,
    BadMagic,
    TruncatedTable,
    TruncatedPickData,
    BadEndMarker,
    ChecksumOutside, // the checksummed range runs past the end of the buffer
    ChecksumMismatch,
    UnsupportedBytesPerPick,
    OutOfMemory,
    CannotOpen, // the file could not be read; the system's reason comes with it
    EmptyFile,
};

// Why a program image was refused.
const texts::SCoreText& DescribeImageError(EImageError error);
// The same with the reason why the file at `path` could not be read.
CReason DescribeLoadError(EImageError why, const std::error_code& fileError,
                          const std::filesystem::path& path);

// The length that a program image's header describes; 0 when fewer than 28 bytes are given.
std::uint64_t ImageLengthFromHeader(std::span<const std::uint8_t> header);
// The most bytes a program file may hold: two million picks, which no loom program comes near.
inline constexpr std::uint64_t kMaxProgramFileBytes = 16 * 1024 * 1024;
// The length of the image of these loop bodies: 40 + 16 per body + 8 per stored pick.
std::uint64_t ImageLength(const std::vector<CLoopBody>& loopBodies);

struct SSaveResult;

class CWeaveDoc {
public:
    std::vector<CLoopBody> m_loopBodies;
    std::filesystem::path m_strPathName;
    std::int32_t m_nInitLoopCount = 1;
    std::int32_t m_nInitWeiCount = 20;
    bool m_bModified = false;
    // The threading of the WIF draft the document came from or was given, as ReadWifThreading
    // gives it; empty for none. Not part of the program: a .heb does not hold it.
    std::vector<std::uint32_t> m_wifThreading;

    void Reset() { *this = CWeaveDoc(); }

    int GetLoopBodyCount() const { return static_cast<int>(m_loopBodies.size()); }
    CLoopBody& GetLoopBody(int index) { return m_loopBodies[static_cast<std::size_t>(index)]; }
    const CLoopBody& GetLoopBody(int index) const {
        return m_loopBodies[static_cast<std::size_t>(index)];
    }
    CLoopBody MakeNewLoopBody() const;
    void AppendLoopBody(const CLoopBody& body) { m_loopBodies.push_back(body); }
    void InsertLoopBody(int index, const CLoopBody& body);
    void EraseLoopBody(int index);

    // Sum over the loop bodies of pick count x loop count (unsigned, GetLoopCount), in 64 bits:
    // the picks the loom weaves, as the preview writes them out.
    std::uint64_t GetTotalPicks() const;

    const std::filesystem::path& GetPathName() const { return m_strPathName; }
    void SetPathName(const std::filesystem::path& path) { m_strPathName = path; }
    bool IsUntitled() const { return m_strPathName.empty(); }
    // The path name; an untitled document is "未命名N", N the untitled counter (CDocSession).
    std::filesystem::path GetDisplayName(int untitledCount) const;

    bool IsModified() const { return m_bModified; }
    void SetModified(bool flag) { m_bModified = flag; }

    // The program image: the bytes of a .heb file and of the EEPROM.
    void WriteImage(std::vector<std::uint8_t>& bytes) const;
    // The length of the image WriteImage writes, from the counts alone.
    std::uint64_t GetImageLength() const;
    // Whether `bytes`, from which ReadImage read this document, are exactly what WriteImage
    // writes for it (an image may also have fewer bytes a pick, more bytes after its end, or
    // another checksum when read despite it).
    bool IsWrittenImage(std::span<const std::uint8_t> bytes) const;
    // With `despiteChecksum`, an image whose only fault is its checksum is read as well, with
    // *why ChecksumMismatch: to show what a damaged chip holds.
    bool ReadImage(std::span<const std::uint8_t> bytes, EImageError* why = nullptr,
                   bool despiteChecksum = false);
    // Only regular files are read, and only as much as an image can hold; `image`, where given,
    // gets the bytes read.
    bool LoadFile(const std::filesystem::path& path, EImageError* why = nullptr,
                  std::error_code* fileError = nullptr, std::vector<std::uint8_t>* image = nullptr);
    // Replaces the file so that a failed save keeps the previous one (ReplaceFileContents).
    bool SaveFile(const std::filesystem::path& path, SSaveResult* failure = nullptr) const;
};
