#include "fields/FormulaRecord.h"

#include "common/Charset.h"

#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace dorvane {
namespace {

// Calls found(position) for each field separator of text in turn, stopping after the
// limit-th. Looks at sixteen or eight bytes at a time, as records are long and their values
// short.
template<typename Found>
void forEachSeparator(std::string_view text, std::size_t limit, Found found)
{
    std::size_t count = 0;
    std::size_t pos = 0;
    if (limit == 0)
        return;
#if defined(__SSE2__)
    const __m128i separator = _mm_set1_epi8(FIELD_SEP);
    for (; pos + 16 <= text.size(); pos += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i *>(text.data() + pos));
        auto matches = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, separator)));
        while (matches != 0) {
            found(pos + static_cast<std::size_t>(std::countr_zero(matches)));
            if (++count == limit)
                return;
            matches &= matches - 1;
        }
    }
#endif
    if constexpr (std::endian::native == std::endian::little) {
        constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
        constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;
        const std::uint64_t pattern = kOnes * static_cast<unsigned char>(FIELD_SEP);
        for (; pos + 8 <= text.size(); pos += 8) {
            std::uint64_t word;
            std::memcpy(&word, text.data() + pos, 8);
            const std::uint64_t x = word ^ pattern;
            // The high bit of each byte that is zero, exactly (no borrow from a lower byte).
            std::uint64_t zeros = ~(((x & kLow7) + kLow7) | x | kLow7);
            while (zeros != 0) {
                found(pos + static_cast<std::size_t>(std::countr_zero(zeros)) / 8);
                if (++count == limit)
                    return;
                zeros &= zeros - 1;
            }
        }
    }
    for (; pos < text.size(); ++pos) {
        if (text[pos] == FIELD_SEP) {
            found(pos);
            if (++count == limit)
                return;
        }
    }
}

} // namespace

void FormulaProgram::Workspace::startRecord(std::string_view recordText, std::size_t lastField,
                                            const DateReader &dates)
{
    text = recordText;
    // Sized once for the longest record; filled by position rather than appended to.
    if (separators.size() < lastField)
        separators.resize(lastField);
    count = 0;
    std::size_t *const found = separators.data();
    forEachSeparator(text, lastField, [&](std::size_t sep) { found[count++] = sep; });
    end = count == 0 ? 0 : separators[count - 1] + 1;
    if (count == lastField) {
        const auto last = text.rfind(FIELD_SEP);
        end = last == std::string_view::npos ? 0 : last + 1;
    }
    if (results.size() < count) {
        results.resize(count);
        resultRecord.resize(count);
        slots.resize(count);
    }
    // Skips 0, which marks a slot as never read.
    if (++record == 0)
        record = 1;
    none.reset({}, false, false, dates);
}

} // namespace dorvane
