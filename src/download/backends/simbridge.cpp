/*
 * Turns a text such as ":a.bin,realtime" into a simulated EEPROM bridge and runs its device state,
 * chip and backing file. CreateSimBridge parses the text, creates the simulator and puts a
 * CFaultBridge over it when faults were named. For an access, BusFor hands out the chip that
 * ChipFor fits, Finish copies written bytes from the chip's memory to the file, and Pace stretches
 * the access to its simulated time. Once m_file is open, the chip type is fixed. BusFor refuses
 * until OpenDevice has succeeded, and a removal event closes the device again.
 */
#include "download/backends/simbridge.h"

#include "doc/coretexts.h"
#include "doc/safefile.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <filesystem>
#include <system_error>
#include <thread>

namespace fs = std::filesystem;

namespace {

// Why the latest failed file operation of a stream failed: the streams keep errno as the
// system set it.
std::string SystemReason() {
    return DescribeFileError(std::error_code(errno, std::generic_category()));
}

// Decimal, or hexadecimal with 0x.
bool ParseNumber(std::string_view text, std::uint32_t& value) {
    int base = 10;
    // "0x" alone is too short for this branch; it is then read as decimal, stops at the x and is
    // refused.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
        base = 16;
    }
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    // Requiring end at the end of the text refuses "12k"; a sign or a value over 32 bits is
    // refused too.
    return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

bool ParseOption(std::string_view option, SSimOptions& options, SBridgeFaults& faults,
                 std::string& error) {
    if (option == "absent" || option == "realtime") {
        (option == "absent" ? options.absent : options.realtime) = true;
        return true;
    }
    const std::size_t eq = option.find('=');
    const std::string_view name = option.substr(0, eq);
    std::uint32_t value = 0;
    // A flag given a number, such as "realtime=1", passes this test and is refused as unknown by
    // the last branch below.
    if (eq == std::string_view::npos || !ParseNumber(option.substr(eq + 1), value)) {
        if (name == "fail-write" || name == "fail-read" || name == "corrupt")
            error = texts::FillPlaceholders(texts::kSimOptionNeedsNumber, {option});
        else
            error = texts::FillPlaceholders(texts::kSimUnknownOption, {option});
        return false;
    }
    if (name == "fail-write")
        faults.failWriteBlock = value;
    else if (name == "fail-read")
        faults.failReadBlock = value;
    else if (name == "corrupt")
        faults.corruptAddresses.push_back(value);
    else {
        error = texts::FillPlaceholders(texts::kSimUnknownOption, {option});
        return false;
    }
    return true;
}

std::optional<int> ChipTypeOfCapacity(std::uintmax_t size) {
    for (int i = 0; i < kChipTypeCount; ++i) {
        if (GetChipInfo(i)->capacity == size)
            return i;
    }
    return std::nullopt;
}

} // namespace

bool ParseSimOptions(std::string_view text, SSimOptions& options, SBridgeFaults& faults,
                     std::string& error) {
    if (!text.empty() && text.front() == ':') {
        text.remove_prefix(1);
        const std::size_t comma = text.find(',');
        options.file = std::string(text.substr(0, comma));
        if (options.file.empty()) {
            error = texts::kSimNeedsFile;
            return false;
        }
        // The comma stays at the front, since the loop below expects one before each option:
        // ":a.bin,realtime" leaves ",realtime".
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma);
    }
    while (!text.empty()) {
        if (text.front() != ',') {
            error = texts::kSimBadSyntax;
            return false;
        }
        text.remove_prefix(1);
        const std::size_t comma = text.find(',');
        // An empty option is an error, so a trailing comma or two in a row fail the whole text.
        // Options parsed before the failure stay set in the caller's structures.
        if (!ParseOption(text.substr(0, comma), options, faults, error))
            return false;
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma);
    }
    return true;
}

bool CreateSimBridge(std::string_view text, std::unique_ptr<IEepromBridge>& bridge,
                     std::string& error, CSimBridge** sim) {
    SSimOptions options;
    SBridgeFaults faults;
    std::unique_ptr<CSimBridge> made;
    // The text is parsed in full before Create runs, so a bad option is reported without the file
    // being opened. On failure neither bridge nor sim is assigned.
    if (!ParseSimOptions(text, options, faults, error) ||
        !CSimBridge::Create(std::move(options), made, error))
        return false;
    // Taken before made is moved from. The pointer is borrowed: ownership goes to bridge, directly
    // or through the CFaultBridge.
    if (sim)
        *sim = made.get();
    if (faults.Any())
        bridge = std::make_unique<CFaultBridge>(std::move(made), std::move(faults));
    else
        bridge = std::move(made);
    return true;
}

CSimBridge::CSimBridge(SSimOptions options)
    : m_options(std::move(options)), m_present(!m_options.absent) {}

bool CSimBridge::Create(SSimOptions options, std::unique_ptr<CSimBridge>& bridge,
                        std::string& error) {
    // The constructor is private, so std::make_unique cannot be used here.
    std::unique_ptr<CSimBridge> made(new CSimBridge(std::move(options)));
    if (!made->m_options.file.empty() && !made->LoadFile(error))
        return false;
    bridge = std::move(made);
    return true;
}

// Success does not mean that a chip was loaded: a missing or empty file also returns true and
// leaves m_chipType unset, which ChipFor checks afterwards.
bool CSimBridge::LoadFile(std::string& error) {
    const std::string& name = m_options.file;
    const fs::path path(name);
    // Checked as every file the program reads: a FIFO or a device is refused before it is
    // read, and a file of no chip's size before a byte of it is.
    CInputFile in;
    if (const std::error_code ec = in.Open(path)) {
        if (ec != std::errc::no_such_file_or_directory) {
            error = texts::FillPlaceholders(texts::kSimFileUnusable, {name, DescribeFileError(ec)});
            return false;
        }
        std::error_code ignored;
        // A bare file name has no parent path and lies in the current folder, so there is nothing
        // to check for it.
        if (path.has_parent_path() && !fs::is_directory(path.parent_path(), ignored)) {
            error = texts::FillPlaceholders(texts::kSimFolderMissing,
                                            {name, path.parent_path().string()});
            return false;
        }
        return true;
    }
    if (in.GetSize() == 0)
        return true;
    const std::optional<int> type = ChipTypeOfCapacity(in.GetSize());
    std::vector<std::uint8_t> contents;
    if (type) {
        const std::uint32_t capacity = GetChipInfo(*type)->capacity;
        // The limit is one byte over the capacity so that a file that grew after it was opened
        // shows up as a wrong size: for a 256-byte chip, 257 bytes are asked for.
        if (const std::error_code ec = in.Read(contents, capacity + 1)) {
            error = texts::FillPlaceholders(texts::kSimFileUnusable, {name, DescribeFileError(ec)});
            return false;
        }
    }
    if (!type || contents.size() != in.GetSize()) { // also a file that changed as it was read
        const std::uint64_t size = type ? contents.size() : in.GetSize();
        error = texts::FillPlaceholders(texts::kSimFileWrongSize, {name, std::to_string(size)});
        return false;
    }
    // Opening for in and out together keeps the contents; out alone would cut the file to nothing.
    m_file.open(name, std::ios::binary | std::ios::in | std::ios::out);
    if (!m_file) {
        error = texts::FillPlaceholders(texts::kSimFileNotWritable, {name, SystemReason()});
        return false;
    }
    // Chip and type are set last, so a failure above leaves the socket empty.
    m_chip.emplace(*GetChipInfo(*type), std::move(contents), m_options.busHz);
    m_chipType = type;
    return true;
}

std::intptr_t CSimBridge::OpenDevice(std::uint32_t index) {
    std::lock_guard lock(m_deviceMutex);
    if (index != 0 || !m_present)
        return kNoDevice;
    m_open = true;
    return 1;
}

void CSimBridge::CloseDevice(std::uint32_t index) {
    std::lock_guard lock(m_deviceMutex);
    if (index == 0)
        m_open = false;
}

void CSimBridge::SetDeviceNotify(std::uint32_t index, BridgeNotify notify) {
    std::lock_guard lock(m_deviceMutex);
    if (index == 0)
        m_notify = std::move(notify);
}

II2cBus* CSimBridge::BusFor(int chipType, const SChipInfo&) {
    return m_present && m_open ? ChipFor(chipType) : nullptr;
}

CSim24cxx* CSimBridge::ChipFor(int chipType) {
    const SChipInfo* info = GetChipInfo(chipType);
    if (!info)
        return nullptr;
    if (m_chipType == chipType)
        return &*m_chip;
    // Reached when the type differs from the fitted one.
    if (m_file.is_open())
        return nullptr; // another chip than the one stored in the file
    if (!m_options.file.empty()) {
        // Another bridge may have stored a chip in the file since it was read.
        if (!LoadFile(m_lastError))
            return nullptr;
        if (m_chipType)
            return m_chipType == chipType ? &*m_chip : nullptr;
        // An empty socket: the file becomes an erased chip of this type.
        const std::string& name = m_options.file;
        {
            std::ofstream out(name, std::ios::binary | std::ios::trunc);
            const std::vector<char> erased(info->capacity, static_cast<char>(0xFF));
            out.write(erased.data(), static_cast<std::streamsize>(erased.size()));
            // Closed before the check, because buffered bytes may not reach the file, and fail,
            // until then.
            out.close();
            if (!out) {
                m_lastError =
                    texts::FillPlaceholders(texts::kSimFileNotWritable, {name, SystemReason()});
                return nullptr;
            }
        }
        // This mode does not create a file, so the one written above has to exist by now.
        m_file.open(name, std::ios::binary | std::ios::in | std::ios::out);
        if (!m_file) {
            m_lastError =
                texts::FillPlaceholders(texts::kSimFileNotWritable, {name, SystemReason()});
            return nullptr;
        }
    }
    // A chip is already fitted here only when there is no file; with one, m_file would be open and
    // the call would have returned above. Swapping from 256 bytes to 128 and back leaves the upper
    // 128 bytes at 0xFF.
    if (m_chip)
        m_chip->Refit(*info);
    else
        m_chip.emplace(*info, std::vector<std::uint8_t>(), m_options.busHz);
    m_chipType = chipType;
    return &*m_chip;
}

bool CSimBridge::StoreRange(std::uint32_t address, std::uint32_t length) {
    const std::uint32_t capacity = m_chip->Chip().capacity;
    if (!m_file.is_open() || address >= capacity)
        return true;
    // The subtraction cannot wrap after the check above. With a capacity of 256, address 250 and
    // length 16, 6 bytes are stored.
    length = std::min(length, capacity - address);
    const auto* bytes = reinterpret_cast<const char*>(m_chip->Memory().data() + address);
    m_file.seekp(address);
    m_file.write(bytes, length);
    // Flushed on each store so that a write error surfaces in this access and not in a later one.
    m_file.flush();
    if (m_file)
        return true;
    m_lastError =
        texts::FillPlaceholders(texts::kSimFileNotWritable, {m_options.file, SystemReason()});
    return false;
}

bool CSimBridge::Finish(bool done, const SAccess& access) {
    // Stored before done is looked at; joining both in one && with done first would skip the store
    // after a failed write.
    const bool stored = !access.write || StoreRange(access.address, access.length);
    return done && stored;
}

void CSimBridge::Pace(std::chrono::steady_clock::time_point start, std::chrono::nanoseconds taken) {
    // Waits for a point in time, not for a duration, so time already spent on the access counts
    // towards it.
    if (m_options.realtime)
        std::this_thread::sleep_until(start + taken);
}

bool CSimBridge::ClaimDevice(std::uint32_t index) {
    std::lock_guard lock(m_deviceMutex);
    if (index != 0)
        return true; // no device there to keep others from
    // A second claim is refused even on this same object. Without a file, the flag alone decides.
    if (m_bClaimed || (!m_options.file.empty() && !m_lock.LockFile(m_options.file)))
        return false;
    m_bClaimed = true;
    return true;
}

void CSimBridge::ReleaseDevice(std::uint32_t index) {
    std::lock_guard lock(m_deviceMutex);
    if (index != 0 || !m_bClaimed)
        return;
    m_lock.Unlock();
    m_bClaimed = false;
}

void CSimBridge::RaiseEvent(std::uint32_t event) {
    BridgeNotify notify;
    {
        std::lock_guard lock(m_deviceMutex);
        if (event == kBridgeAttached)
            m_present = true;
        // A later attach event does not set m_open again: the device has to be reopened before
        // BusFor gives out a chip.
        if (event == kBridgeRemoved) {
            m_present = false;
            m_open = false;
        }
        // Copied so that the callback runs without the lock; it can then call OpenDevice or
        // CloseDevice, which take the same mutex.
        notify = m_notify;
    }
    if (notify)
        std::thread([&notify, event] { notify(event); }).join();
}

std::vector<std::uint8_t> CSimBridge::Contents() const {
    std::lock_guard lock(m_deviceMutex);
    return m_chip ? m_chip->Memory() : std::vector<std::uint8_t>();
}

std::optional<int> CSimBridge::FittedChipType() const {
    std::lock_guard lock(m_deviceMutex);
    return m_chipType;
}

std::chrono::nanoseconds CSimBridge::Elapsed() const {
    std::lock_guard lock(m_deviceMutex);
    return m_chip ? m_chip->Elapsed() : std::chrono::nanoseconds(0);
}
