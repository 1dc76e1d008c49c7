// Asking for pages, of servers well and ill disposed.
#include <brotli/encode.h>
#include <ifaddrs.h>
#include <zlib.h>

#include <netdb.h>

#include <array>

#include "tests/host/http_fixture.h"

namespace veldrin {
namespace {

using std::chrono::milliseconds;

constexpr milliseconds kShort(300);

std::string Packed(const std::string& bytes) {
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    std::string packed(deflateBound(&stream, bytes.size()) + 64, '\0');
    std::string input = bytes;
    stream.next_in = reinterpret_cast<Bytef*>(input.data());
    stream.avail_in = static_cast<uInt>(input.size());
    stream.next_out = reinterpret_cast<Bytef*>(packed.data());
    stream.avail_out = static_cast<uInt>(packed.size());
    deflate(&stream, Z_FINISH);
    packed.resize(stream.total_out);
    deflateEnd(&stream);
    return packed;
}

std::string MovedTo(const std::string& location, const std::string& status = "302 Found") {
    return Page("moved", "Location: " + location + "\r\n", status);
}

TEST_F(Network, APageWithItsHeadersAndStatus) {
    ScriptedServer server(Page("words", "X-One: 1\r\nX-ONE:\t2 \r\nX-Raw: a%20b\r\n"));
    const auto answer = http_->Get(server.Base() + "/a b?c=\xC3\xBC#&%", {{"X-Asked", "yes"}}, {});
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);
    EXPECT_EQ(answer->body, "words");
    EXPECT_EQ(answer->headers.at("x-one"), "1, 2");
    EXPECT_EQ(answer->headers.at("x-raw"), "a%20b");
    const std::string request = server.Requests().at(0);
    EXPECT_TRUE(request.starts_with("GET /a%20b?c=%C3%BC%23&%25 HTTP/1.1\r\n")) << request;
    EXPECT_NE(request.find("\r\nX-Asked: yes\r\n"), std::string::npos);
    EXPECT_NE(request.find("\r\nUser-Agent: veldrin/1.1\r\n"), std::string::npos);
    EXPECT_NE(request.find("\r\nHost: " + server.Base().substr(7) + "\r\n"), std::string::npos);
}

TEST_F(Network, AnyStatusIsAnAnswer) {
    EXPECT_EQ(Got(ScriptedServer(Page("no", "", "404 Not Found")).Base()), "404 no");
    EXPECT_EQ(Got(ScriptedServer("HTTP/1.1 204 No Content\r\n\r\n").Base()), "204 ");
    EXPECT_EQ(Got(ScriptedServer("HTTP/1.1 500 \r\n\r\nbroken").Base()), "500 broken");
    EXPECT_EQ(Got(ScriptedServer("HTTP/1.1 100 Continue\r\n\r\n" + Page("x")).Base()), "x");
}

TEST_F(Network, ABodyMayHoldAnyByte) {
    std::string bytes;
    for (int i = 0; i < 256; ++i) {
        bytes += static_cast<char>(i);
    }
    EXPECT_EQ(Got(ScriptedServer(Page(bytes)).Base()), bytes);
}

TEST_F(Network, ThisMachineByNameAndByEitherNumber) {
    EXPECT_EQ(Got(ScriptedServer(Page("x")).Base("localhost")), "x");
    ScriptedServer six([](RawClient& client, const std::string&) { client.Send(Page("6")); },
                       Here::kSix);
    if (!six.IsListening()) {
        GTEST_SKIP() << "no numbers of that kind here";
    }
    EXPECT_EQ(Got(six.Base("[::1]")), "6");
}

TEST_F(Network, ChunksAndPackedBodiesAreUnpacked) {
    EXPECT_EQ(Got(ScriptedServer("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
                                 "3\r\nabc\r\n2;x=y\r\nde\r\n0\r\n\r\n")
                      .Base()),
              "abcde");
    const std::string words(50'000, 'w');
    EXPECT_EQ(Got(ScriptedServer(Page(Packed(words), "Content-Encoding: gzip\r\n")).Base()), words);
    std::string brotli(1000, '\0');
    std::size_t size = brotli.size();
    ASSERT_TRUE(BrotliEncoderCompress(BROTLI_DEFAULT_QUALITY, BROTLI_DEFAULT_WINDOW,
                                      BROTLI_DEFAULT_MODE, words.size(),
                                      reinterpret_cast<const std::uint8_t*>(words.data()), &size,
                                      reinterpret_cast<std::uint8_t*>(brotli.data())));
    brotli.resize(size);
    EXPECT_EQ(Got(ScriptedServer(Page(brotli, "Content-Encoding: br\r\n")).Base()), words);
}

TEST_F(Network, TheLimitCountsUnpackedBytesAndEndsADownload) {
    const std::string most(100'000, 'x');
    EXPECT_EQ(Got(ScriptedServer(Page(most)).Base()), most);
    EXPECT_EQ(Got(ScriptedServer(Page(most + "x")).Base()), "(none)");
    EXPECT_EQ(Got(ScriptedServer(Page(Packed(most + "x"), "Content-Encoding: gzip\r\n")).Base()),
              "(none)");
    const std::string bomb = Packed(std::string(10'000'000, '\0'));
    EXPECT_EQ(Got(ScriptedServer(Page(bomb, "Content-Encoding: gzip\r\n")).Base()), "(none)");
}

TEST_F(Network, AServerThatNeverEndsIsLeft) {
    const auto forever = [](const std::string& head, const std::string& piece) {
        return ScriptedServer::Script([=](RawClient& client, const std::string&) {
            std::size_t sent = 0;
            for (bool taken = client.Send(head); taken && sent < 30'000'000; sent += piece.size()) {
                taken = client.Send(piece);
            }
            EXPECT_LT(sent, std::size_t{20'000'000}) << head;
        });
    };
    const std::string line(4000, 'x');
    for (const auto& [head, piece] : std::vector<std::pair<std::string, std::string>>{
             {"HTTP/1.1 200 OK\r\n\r\n", line},
             {"HTTP/1.1 200 OK\r\nContent-Length: 99999999999\r\n\r\n", line},
             {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n", "fa0\r\n" + line + "\r\n"},
             {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n", line},
             {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n1;", line},
             {"HTTP/1.1 200 OK\r\n", "X: " + line + "\r\n"},
             {"HTTP/1.1 200 OK\r\nX: ", line},
             {"HTTP/1.1 200 ", line},
             {"", "HTTP/1.1 100 Continue\r\n\r\n"},
             {"", line}}) {
        ScriptedServer server(forever(head, piece));
        EXPECT_EQ(Got(server.Base()), "(none)") << head;
    }
}

TEST_F(Network, NonsenseIsNoAnswer) {
    for (const std::string& answer : std::vector<std::string>{
             "", "\r\n\r\n", "hello\r\n\r\n", "HTTP/1.1\r\n\r\n", "HTTP/1.1 2x0 OK\r\n\r\n",
             "HTTP/9.9 200 OK\r\n\r\n", "HTTP/1.1 200 " + std::string(1100, 'x') + "\r\n\r\n",
             "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nshort",
             "HTTP/1.1 200 OK\r\nContent-Length: -1\r\n\r\nshort",
             "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nnext\r\nabc\r\n0\r\n\r\n",
             "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nFFFFFFFFFFFFFFFFFF\r\nabc",
             "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n-5\r\nabc\r\n0\r\n\r\n",
             "HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\n\r\nnot packed at all",
             "HTTP/1.1 200 OK\r\nContent-Encoding: br\r\n\r\nnot packed at all"}) {
        EXPECT_EQ(Got(ScriptedServer(answer).Base()), "(none)") << answer;
    }
}

TEST_F(Network, NobodyThere) {
    const int port = PortOf(ListenHere());  // closed again
    EXPECT_EQ(Got("http://127.0.0.1:" + std::to_string(port)), "(none)");
    EXPECT_EQ(Got("http://no-such-name.invalid/"), "(none)");
    EXPECT_EQ(Got("nonsense"), "(none)");
    EXPECT_EQ(Got(""), "(none)");
}

TEST_F(Network, TheTimeLimitHoldsWhateverTheServerDoes) {
    const auto trickle = [](const std::string& piece) {
        return ScriptedServer::Script([piece](RawClient& client, const std::string&) {
            client.Send("HTTP/1.1 200 OK\r\n");
            while (client.Send(piece)) {
                std::this_thread::sleep_for(milliseconds(20));
            }
        });
    };
    for (const std::string piece : {"X: y\r\n", "x", "\r\nx"}) {
        ScriptedServer server(trickle(piece));
        const auto start = Clock::now();
        EXPECT_EQ(Got(server.Base(), {}, {kShort, 100'000}), "(none)");
        EXPECT_GE(Clock::now() - start, kShort);
        EXPECT_LT(Clock::now() - start, kShort + milliseconds(1000));
    }
}

TEST_F(Network, ASilentServerIsLeft) {
    const Descriptor silent = ListenHere();
    const std::string base = "http://127.0.0.1:" + std::to_string(PortOf(silent));
    const auto start = Clock::now();
    EXPECT_EQ(Got(base, {}, {kShort, 100}), "(none)");
    EXPECT_LT(Clock::now() - start, kShort + milliseconds(1000));
}

TEST_F(Network, EndingDoesNotWaitForAServer) {
    const Descriptor silent = ListenHere();
    const std::string base = "http://127.0.0.1:" + std::to_string(PortOf(silent));
    const auto start = Clock::now();
    std::thread waiting([&] { EXPECT_EQ(Got(base), "(none)"); });
    pollfd pending{silent.Number(), POLLIN, 0};
    EXPECT_EQ(poll(&pending, 1, 4000), 1);
    http_.reset();
    waiting.join();
    EXPECT_LT(Clock::now() - start, milliseconds(3000));
}

TEST_F(Network, RedirectsAreFollowed) {
    for (const auto* status : {"301 x", "302 x", "303 x", "307 x", "308 x"}) {
        ScriptedServer server([&](RawClient& client, const std::string& request) {
            const bool first = request.starts_with("GET /first ");
            client.Send(first ? MovedTo("second?a%20b#c", status) : Page(request.substr(0, 20)));
        });
        EXPECT_EQ(Got(server.Base() + "/first"), "GET /second?a%20b HT") << status;
    }
    EXPECT_EQ(Got(ScriptedServer(MovedTo("/x", "304 x")).Base()), "304 moved");
    EXPECT_EQ(Got(ScriptedServer(Page("?", "", "302 Found")).Base()), "302 ?");
}

TEST_F(Network, FiveRedirectsAndNoMore) {
    ScriptedServer server([&](RawClient& client, const std::string& request) {
        const int left = request[5] - '0';
        client.Send(left == 0 ? Page("there") : MovedTo("/" + std::to_string(left - 1)));
    });
    EXPECT_EQ(Got(server.Base() + "/5"), "there");
    EXPECT_EQ(server.Requests().size(), 6U);
    EXPECT_EQ(Got(server.Base() + "/6"), "(none)");
    EXPECT_EQ(Got(ScriptedServer(MovedTo("/again")).Base()), "(none)");
}

TEST_F(Network, RedirectsLeadNowhereElse) {
    for (const auto* location : {"file:///etc/passwd", "ftp://127.0.0.1/", "gopher:x",
                                 "http://user:word@127.0.0.1/", "data:text/plain,x"}) {
        EXPECT_EQ(Got(ScriptedServer(MovedTo(location)).Base()), "(none)") << location;
    }
}

/// A number of this machine's that others reach it by; empty if there is none.
std::string NumberForOthers() {
    ifaddrs* list = nullptr;
    std::string number;
    if (getifaddrs(&list) == 0) {
        for (const ifaddrs* one = list; one != nullptr && number.empty(); one = one->ifa_next) {
            std::array<char, NI_MAXHOST> text{};
            if (one->ifa_addr != nullptr && one->ifa_addr->sa_family == AF_INET &&
                getnameinfo(one->ifa_addr, sizeof(sockaddr_in), text.data(), text.size(), nullptr,
                            0, NI_NUMERICHOST) == 0 &&
                !std::string_view(text.data()).starts_with("127.")) {
                number = text.data();
            }
        }
        freeifaddrs(list);
    }
    return number;
}

TEST_F(Network, AStrangerDoesNotSendUsToThisMachine) {
    const std::string number = NumberForOthers();
    if (number.empty()) {
        GTEST_SKIP() << "nothing but loopback here";
    }
    ScriptedServer secret(Page("secret"));
    for (const std::string host :
         {"127.0.0.1", "localhost", "127.1.2.3", "0.0.0.0", "2130706433", "[::ffff:127.0.0.1]"}) {
        ScriptedServer stranger(
            [&](RawClient& client, const std::string&) {
                client.Send(MovedTo(secret.Base(host) + "/x"));
            },
            Here::kEveryNumber);
        EXPECT_EQ(Got(stranger.Base(number)), "(none)") << host;
    }
    EXPECT_TRUE(secret.Requests().empty());
    // Whoever is on this machine himself may.
    EXPECT_EQ(Got(ScriptedServer(MovedTo(secret.Base() + "/x")).Base()), "secret");
}

}  // namespace
}  // namespace veldrin
