// Pieces written on the writer's thread arrive whole and in order; its
// failure reaches the producer; a rewind drops what was written.
#include "store/PipelinedSink.h"
#include "store/StringSink.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Fails the write of the piece numbered failAt.
class TFailingSink : public TStringSink {
public:
    explicit TFailingSink(int failAt) : m_failAt(failAt) {}
    void Write(std::string_view bytes) override
    {
        if (m_written++ == m_failAt)
            throw std::runtime_error("disk full");
        TStringSink::Write(bytes);
    }

private:
    int m_failAt;
    int m_written = 0;
};

}  // namespace

TEST(PipelinedSink, PiecesArriveInOrderAndRewindDropsThem)
{
    TStringSink target;
    std::string expected;
    {
        TPipelinedSink pipeline(target);
        pipeline.Write("dropped");
        pipeline.Rewind();
        std::string buffer;  // handed over, refilled from the spares it gets back
        for (int i = 0; i < 1000; ++i) {
            const std::string piece = std::to_string(i) + ",";
            expected += piece;
            if (i % 2) {
                pipeline.Write(piece);
            } else {
                buffer = piece;
                pipeline.WritePiece(buffer);
                ASSERT_TRUE(buffer.empty());
            }
        }
        pipeline.Finish();
    }
    EXPECT_EQ(target.Take(), expected);
}

TEST(PipelinedSink, TheWritersFailureReachesTheProducer)
{
    TFailingSink target(3);
    TPipelinedSink pipeline(target);
    EXPECT_THROW(
        {
            for (int i = 0; i < 100; ++i)
                pipeline.Write("piece");
            pipeline.Finish();
        },
        std::runtime_error);
    EXPECT_THROW(pipeline.Finish(), std::runtime_error);
}
