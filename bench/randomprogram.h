// A program of random picks, each cell in use, for the benchmarks of the readers and writers.
#pragma once

#include "doc/weavedoc.h"

#include <random>

// The generator's fixed seed makes calls with the same arguments build the same document, so
// repeated timings work on equal data.
inline CWeaveDoc MakeRandomProgram(int loopBodies, int picksPerBody, bool loopOnce) {
    CWeaveDoc doc;
    std::mt19937 random(7);
    for (int b = 0; b < loopBodies; ++b) {
        CLoopBody body;
        // Without loopOnce the counts cycle through 1 to 50: body 0 gets 1, body 49 gets 50, body
        // 50 gets 1 again.
        body.m_nLoopCount = loopOnce ? 1 : 1 + b % 50;
        body.SetPickCount(picksPerBody);
        for (CPickRow& pick : body.m_picks) {
            // Two 32-bit draws supply one bit per channel, so kChannelCount must not exceed 64.
            const std::uint64_t bits = random() | static_cast<std::uint64_t>(random()) << 32;
            for (int c = 0; c < CPickRow::kChannelCount; ++c)
                pick.m_data[static_cast<std::size_t>(c)] =
                    static_cast<std::int32_t>((bits >> c) & 1);
            for (int v = CPickRow::kRaising; v <= CPickRow::kLetOff; ++v)
                pick.m_data[static_cast<std::size_t>(v)] =
                    static_cast<std::int32_t>(random() % 256);
        }
        doc.AppendLoopBody(body);
    }
    return doc;
}
