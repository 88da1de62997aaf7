#include "store/Scrambler.h"

#include <algorithm>

namespace {

constexpr std::string_view kExtendedMarker("\x00VLRX\x1A\x01\x00", 8);

// An empty key scrambles nothing, like a key of one 0 byte.
std::uint8_t KeyByte(ScrambleKey key, std::size_t position)
{
    return key.empty() ? 0 : key[position % key.size()];
}

// p + k, less 255 when that exceeds 255, in 8-bit arithmetic so that it
// vectorises on whole bytes: the sum wraps exactly when it falls below p,
// and taking 255 off a wrapped sum is adding 1 to it.
unsigned char LegacyWrite(unsigned char p, unsigned char k)
{
    const auto wrapped = static_cast<unsigned char>(p + k);
    return static_cast<unsigned char>(wrapped + (wrapped < p ? 1 : 0));
}
// The legacy reading rule in 8-bit arithmetic: adding 255 is subtracting 1.
unsigned char LegacyRead(unsigned char c, unsigned char k)
{
    return static_cast<unsigned char>(c - k - (c < k ? 1 : 0));
}
unsigned char ExtendedWrite(unsigned char p, unsigned char k) { return static_cast<unsigned char>(p + k); }
unsigned char ExtendedRead(unsigned char c, unsigned char k) { return static_cast<unsigned char>(c - k); }

}  // namespace

TKeyStream::TKeyStream(ScrambleKey key) : m_period(key.empty() ? 1 : key.size())
{
    // Long enough that a run starting at any key position finds a whole
    // block after it: the inner loops then run without a modulo and vectorise.
    m_block.resize(m_period * 65);
    for (std::size_t i = 0; i < m_block.size(); ++i)
        m_block[i] = KeyByte(key, i);
}

template <typename Visit>
unsigned char TKeyStream::Each(char* bytes, std::size_t size, std::size_t keyPosition, Visit visit) const
{
    auto* __restrict data = reinterpret_cast<unsigned char*>(bytes);
    const unsigned char* __restrict k = m_block.data() + keyPosition % m_period;
    const std::size_t run = m_period * 64;
    unsigned char flags = 0;  // a local: the loops stay free of stores that could alias
    std::size_t i = 0;
    for (; i + run <= size; i += run)
        for (std::size_t j = 0; j < run; ++j)
            flags |= visit(data[i + j], k[j]);
    for (std::size_t j = 0; i + j < size; ++j)
        flags |= visit(data[i + j], k[j]);
    return flags;
}

template <unsigned char (*Op)(unsigned char, unsigned char)>
void TKeyStream::Apply(char* bytes, std::size_t size, std::size_t keyPosition) const
{
    Each(bytes, size, keyPosition, [](unsigned char& byte, unsigned char key) -> unsigned char {
        byte = Op(byte, key);
        return 0;
    });
}

TUnscrambler::TUnscrambler(std::span<char> file, ScrambleKey key)
    : m_keys(key), m_file(file), m_filled(file.size()), m_end(file.size())
{
    Start();
}

TUnscrambler::TUnscrambler(std::span<char> file, ScrambleKey key, ByteSource source)
    : m_keys(key), m_file(file), m_source(std::move(source)), m_filled(0), m_end(file.size())
{
    Start();
}

void TUnscrambler::Start()
{
    Fill(std::min(m_end, kChunk));
    m_extended = std::string_view(m_file.data(), m_filled).substr(0, kExtendedMarker.size()) == kExtendedMarker;
    m_skip = m_extended ? kExtendedMarker.size() : 0;
}

void TUnscrambler::Fill(std::size_t count)
{
    while (m_filled < count) {
        const std::size_t got = m_source(m_file.data() + m_filled, count - m_filled);
        if (got == 0) {
            m_end = m_filled;
            break;
        }
        m_filled += got;
    }
}

void TUnscrambler::Advance(std::size_t end)
{
    std::size_t upTo = std::min(Size(), std::max(end, m_ready + kChunk));
    Fill(m_skip + upTo);
    upTo = std::min(upTo, Size());  // the file may have ended early
    char* body = m_file.data() + m_skip;
    if (m_extended)
        m_keys.Apply<ExtendedRead>(body + m_ready, upTo - m_ready, m_ready);
    else
        m_keys.Apply<LegacyRead>(body + m_ready, upTo - m_ready, m_ready);
    m_ready = upTo;
}

TStreamScrambler::TStreamScrambler(ScrambleKey key, bool extended) : m_keys(key), m_extended(extended) {}

std::string_view TStreamScrambler::Header() const
{
    return m_extended ? kExtendedMarker : std::string_view();
}

// Scrambles and checks in one pass: whether a byte lacked a legacy form.
// Only a plain 0xFF paired with a non-zero key byte lacks one.
template <unsigned char (*Op)(unsigned char, unsigned char)>
static bool ScrambleChecked(const TKeyStream& keys, char* piece, std::size_t size, std::size_t keyPosition)
{
    return keys.Each(piece, size, keyPosition, [](unsigned char& byte, unsigned char key) {
        const unsigned char unrepresentable = (byte == 0xFF) & (key != 0);
        byte = Op(byte, key);
        return unrepresentable;
    }) != 0;
}

bool TStreamScrambler::Scramble(char* piece, std::size_t size)
{
    const bool lost = m_extended ? ScrambleChecked<ExtendedWrite>(m_keys, piece, size, m_position)
                                 : ScrambleChecked<LegacyWrite>(m_keys, piece, size, m_position);
    m_legacyLost = m_legacyLost || lost;
    // A legacy piece that failed is written again from its plain bytes, so
    // it need not be left as it was.
    if (lost && !m_extended)
        return false;
    m_position += size;
    return true;
}

std::string Scramble(std::string plain, ScrambleKey key)
{
    std::string legacy = plain;
    if (TStreamScrambler(key, false).Scramble(legacy.data(), legacy.size()))
        return legacy;
    TStreamScrambler extended(key, true);
    std::string out(extended.Header());
    out.append(plain);
    extended.Scramble(out.data() + extended.Header().size(), plain.size());
    return out;
}

std::string Unscramble(std::string_view file, ScrambleKey key)
{
    std::string bytes(file);
    TUnscrambler plain(bytes, key);
    plain.ReadyUpTo(plain.Size());
    return std::string(plain.Ready());
}
