// Recovery copies of unsaved programs: each running editor keeps the open program's image and a
// sidecar about it under names of its own, locked for the life of the process, so that the next
// start finds the copies of an editor that was killed, crashed or lost its power.
#pragma once

#include "doc/processlock.h"
#include "doc/reason.h"
#include "doc/weavedoc.h"

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

// What the sidecar says about a copy.
struct SRecoveryInfo {
    std::filesystem::path path;        // the document's path; empty for an untitled one
    std::filesystem::path displayName; // the name the title showed
    std::string time;                  // when the copy was written, UTC, ISO 8601
};

// "recovery" in the user's data folder (UserDataFolder); empty when there is none.
std::filesystem::path RecoveryFolder();

// One copy: NAME.heb (the program image), NAME.json (the sidecar) and NAME.lock, held while
// the object holds it. Letting go (also the destructor) keeps the files.
class CRecoveryCopy {
public:
    // The lock's file is free, so the copy's editor no longer runs; the copy is locked for this
    // process until it is dropped.
    CRecoveryCopy(std::filesystem::path folder, std::filesystem::path name,
                  std::unique_ptr<CProcessLock> lock);
    CRecoveryCopy(CRecoveryCopy&&) noexcept = default;
    CRecoveryCopy& operator=(CRecoveryCopy&&) noexcept = default;
    ~CRecoveryCopy() = default;

    // A copy of this process under a new name in `folder`, which is made (for the user alone)
    // when missing; null when the folder cannot be made or locked.
    static std::unique_ptr<CRecoveryCopy> Claim(const std::filesystem::path& folder);

    std::filesystem::path GetImagePath() const;
    std::filesystem::path GetSidecarPath() const;

    // Replaces the copy with `doc` (its path, program and WIF threading), the name the title
    // shows and the time, each file as a save replaces it; the sidecar first, so that no image
    // is ever there without the sidecar that says what it is.
    std::error_code Write(const CWeaveDoc& doc, const std::filesystem::path& displayName,
                          const std::string& time) const;
    // The document as the copy keeps it, modified, with the path it had; false with the reason
    // (naming the file) for a damaged or missing file.
    bool Read(CWeaveDoc& doc, SRecoveryInfo& info, CReason& reason) const;
    // Removes the image and the sidecar, and temporary files of their writing that a killed
    // process left.
    void Remove() const;
    // Removes the copy and its lock for good.
    void Discard();

private:
    std::filesystem::path FilePath(const char* extension) const;

    std::filesystem::path m_folder;
    std::filesystem::path m_name;
    std::unique_ptr<CProcessLock> m_lock;
};

// The copies in `folder` that no running editor holds, newest first, each locked until it is
// dropped; lock files left without a copy are removed.
std::vector<CRecoveryCopy> FindLeftCopies(const std::filesystem::path& folder);
