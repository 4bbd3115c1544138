#include "download/backends/simbridge.h"

#include "doc/coretexts.h"
#include "download/eeprom24cxx.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <thread>

namespace {

// Decimal, or hexadecimal with 0x.
bool ParseNumber(std::string_view text, std::uint32_t& value) {
    int base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
        base = 16;
    }
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

bool ParseOption(std::string_view option, SSimOptions& options, std::string& error) {
    if (option == "absent" || option == "realtime") {
        (option == "absent" ? options.absent : options.realtime) = true;
        return true;
    }
    const std::size_t eq = option.find('=');
    const std::string_view name = option.substr(0, eq);
    std::uint32_t value = 0;
    if (eq == std::string_view::npos || !ParseNumber(option.substr(eq + 1), value)) {
        if (name == "fail-write" || name == "fail-read" || name == "corrupt")
            error = texts::FillPlaceholders(texts::kCliSimOptionNeedsNumber, {option});
        else
            error = texts::FillPlaceholders(texts::kCliUnknownSimOption, {option});
        return false;
    }
    if (name == "fail-write")
        options.faults.failWriteBlock = value;
    else if (name == "fail-read")
        options.faults.failReadBlock = value;
    else if (name == "corrupt")
        options.faults.corruptAddresses.push_back(value);
    else {
        error = texts::FillPlaceholders(texts::kCliUnknownSimOption, {option});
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

bool ParseSimOptions(std::string_view text, SSimOptions& options, std::string& error) {
    if (!text.empty() && text.front() == ':') {
        text.remove_prefix(1);
        const std::size_t comma = text.find(',');
        options.file = std::string(text.substr(0, comma));
        if (options.file.empty()) {
            error = texts::kCliSimNeedsFile;
            return false;
        }
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma);
    }
    while (!text.empty()) {
        if (text.front() != ',') {
            error = texts::kCliSimBadSyntax;
            return false;
        }
        text.remove_prefix(1);
        const std::size_t comma = text.find(',');
        if (!ParseOption(text.substr(0, comma), options, error))
            return false;
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma);
    }
    return true;
}

CSimBridge::CSimBridge(SSimOptions options)
    : m_options(std::move(options)), m_present(!m_options.absent) {}

bool CSimBridge::Create(SSimOptions options, std::unique_ptr<CSimBridge>& bridge,
                        std::string& error) {
    std::unique_ptr<CSimBridge> made(new CSimBridge(std::move(options)));
    const std::string& path = made->m_options.file;
    if (!path.empty()) {
        std::ifstream in(path, std::ios::binary);
        if (in) {
            std::vector<std::uint8_t> contents{std::istreambuf_iterator<char>(in),
                                               std::istreambuf_iterator<char>()};
            const std::optional<int> type = ChipTypeOfCapacity(contents.size());
            if (!type) {
                error = texts::FillPlaceholders(texts::kCliSimFileWrongSize,
                                                {path, std::to_string(contents.size())});
                return false;
            }
            in.close();
            made->m_file.open(path, std::ios::binary | std::ios::in | std::ios::out);
            if (!made->m_file) {
                error = texts::FillPlaceholders(texts::kCliSimFileNotWritable, {path});
                return false;
            }
            made->m_chip.emplace(*GetChipInfo(*type), std::move(contents), made->m_options.faults,
                                 made->m_options.busHz);
            made->m_chipType = type;
        }
    }
    bridge = std::move(made);
    return true;
}

std::intptr_t CSimBridge::OpenDevice(std::uint32_t index) {
    std::lock_guard lock(m_mutex);
    if (index != 0 || !m_present)
        return kNoDevice;
    m_open = true;
    return 1;
}

void CSimBridge::CloseDevice(std::uint32_t index) {
    std::lock_guard lock(m_mutex);
    if (index == 0)
        m_open = false;
}

void CSimBridge::SetDeviceNotify(std::uint32_t index, BridgeNotify notify) {
    std::lock_guard lock(m_mutex);
    if (index == 0)
        m_notify = std::move(notify);
}

bool CSimBridge::Usable(std::uint32_t index, std::uint32_t length) const {
    return index == 0 && m_present && m_open && length <= kMaxTransferLength;
}

CSim24cxx* CSimBridge::ChipFor(int chipType) {
    const SChipInfo* info = GetChipInfo(chipType);
    if (!info)
        return nullptr;
    if (m_chipType == chipType)
        return &*m_chip;
    if (m_file.is_open())
        return nullptr; // another chip than the one stored in the file
    if (!m_options.file.empty()) {
        // First access: create the file as an erased chip of this type.
        {
            std::ofstream out(m_options.file, std::ios::binary | std::ios::trunc);
            const std::vector<char> erased(info->capacity, static_cast<char>(0xFF));
            if (!out.write(erased.data(), static_cast<std::streamsize>(erased.size())))
                return nullptr;
        }
        m_file.open(m_options.file, std::ios::binary | std::ios::in | std::ios::out);
        if (!m_file)
            return nullptr;
    }
    if (m_chip)
        m_chip->Refit(*info);
    else
        m_chip.emplace(*info, std::vector<std::uint8_t>(), m_options.faults, m_options.busHz);
    m_chipType = chipType;
    return &*m_chip;
}

bool CSimBridge::StoreRange(std::uint32_t address, std::uint32_t length) {
    const std::uint32_t capacity = m_chip->Chip().capacity;
    if (!m_file.is_open() || address >= capacity)
        return true;
    length = std::min(length, capacity - address);
    const auto* bytes = reinterpret_cast<const char*>(m_chip->Memory().data() + address);
    m_file.seekp(address);
    m_file.write(bytes, length);
    m_file.flush();
    return static_cast<bool>(m_file);
}

void CSimBridge::TakeTime(std::chrono::steady_clock::time_point start,
                          std::chrono::nanoseconds simulated) {
    if (m_options.realtime)
        std::this_thread::sleep_until(start + simulated);
}

template <typename Access>
bool CSimBridge::Transfer(std::uint32_t index, int chipType, std::uint32_t length, Access access) {
    const auto start = std::chrono::steady_clock::now();
    std::unique_lock lock(m_mutex);
    if (!Usable(index, length))
        return false;
    CSim24cxx* chip = ChipFor(chipType);
    if (!chip)
        return false;
    const auto before = chip->Elapsed();
    const bool done = access(*chip);
    const auto simulated = chip->Elapsed() - before;
    lock.unlock();
    TakeTime(start, simulated);
    return done;
}

bool CSimBridge::WriteEeprom(std::uint32_t index, int chipType, std::uint32_t address,
                             std::uint32_t length, const std::uint8_t* data) {
    return Transfer(index, chipType, length, [&](CSim24cxx& chip) {
        const bool written = Write24cxx(chip, chip.Chip(), address, {data, length});
        // A write that failed part-way may still have changed some of its pages.
        const bool stored = StoreRange(address, length);
        return written && stored;
    });
}

bool CSimBridge::ReadEeprom(std::uint32_t index, int chipType, std::uint32_t address,
                            std::uint32_t length, std::uint8_t* buffer) {
    return Transfer(index, chipType, length, [&](CSim24cxx& chip) {
        return Read24cxx(chip, chip.Chip(), address, {buffer, length});
    });
}

void CSimBridge::RaiseEvent(std::uint32_t event) {
    BridgeNotify notify;
    {
        std::lock_guard lock(m_mutex);
        if (event == kBridgeAttached)
            m_present = true;
        if (event == kBridgeRemoved) {
            m_present = false;
            m_open = false;
        }
        notify = m_notify;
    }
    if (notify)
        std::thread([&notify, event] { notify(event); }).join();
}

std::vector<std::uint8_t> CSimBridge::Contents() const {
    std::lock_guard lock(m_mutex);
    return m_chip ? m_chip->Memory() : std::vector<std::uint8_t>();
}

std::optional<int> CSimBridge::FittedChipType() const {
    std::lock_guard lock(m_mutex);
    return m_chipType;
}

std::chrono::nanoseconds CSimBridge::Elapsed() const {
    std::lock_guard lock(m_mutex);
    return m_chip ? m_chip->Elapsed() : std::chrono::nanoseconds(0);
}
