// A raw I2C bus: combined transactions of messages, as Linux's I2C_RDWR takes them.
#pragma once

#include <chrono>
#include <cstdint>
#include <span>

struct SI2cMessage {
    std::uint16_t address; // 7-bit device address
    bool read;
    std::uint8_t* data; // bytes to send, or room for the bytes to receive
    std::uint16_t length;
};

enum class EI2cResult {
    Done,
    Failed,  // a byte was not acknowledged or the adapter failed
    TooLong, // the adapter refused a message as longer than it can send; nothing was sent
};

class II2cBus {
public:
    virtual ~II2cBus() = default;
    // One transaction: a start, the messages joined by repeated starts, a stop.
    virtual EI2cResult Transfer(std::span<const SI2cMessage> messages) = 0;
    // A monotonic clock for bounded waits (the bus's own time on a simulated bus).
    virtual std::chrono::nanoseconds Now() = 0;
};
