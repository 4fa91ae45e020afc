// The reader against small hand-made streams that show one fault each: every fault is a one-line
// NrbfError naming where it was found, never a crash or a huge allocation.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "progress/nrbf/nrbf_dictionary.h"
#include "progress/nrbf/nrbf_error.h"
#include "progress/nrbf/nrbf_reader.h"
#include "progress/nrbf/nrbf_writer.h"
#include "progress/user_progress_codec.h"

namespace facet::nrbf {
namespace {

// Builds streams byte by byte.
struct Stream {
    std::vector<uint8_t> b;
    Stream& U8(uint8_t v) {
        b.push_back(v);
        return *this;
    }
    Stream& I32(int32_t v) {
        // The low byte goes first, so 0x7FFFFFFF becomes FF FF FF 7F. The cast to unsigned keeps
        // the shift well defined for negative values: -1 becomes four FF bytes.
        for (int i = 0; i < 4; ++i)
            b.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
        return *this;
    }
    Stream& Str(const std::string& s) {
        // The length is a single byte and counts UTF-8 bytes, not characters. The format keeps
        // seven length bits in each byte, so a string passed here must stay under 128 bytes.
        U8(static_cast<uint8_t>(s.size()));
        b.insert(b.end(), s.begin(), s.end());
        return *this;
    }
    // Seventeen bytes: the record type, the root object's id, a header id of -1, then format
    // version 1.0 as two Int32s. Passing another `root` makes the header point at an id that the
    // stream may not define.
    Stream& Header(int32_t root = 1) { return U8(0).I32(root).I32(-1).I32(1).I32(0); }
    // A system class with `members` Int32 members.
    Stream& IntClass(int32_t id, const std::string& name, int members) {
        // The format groups class metadata by kind, which is why there is one loop for each part:
        // the names, then the type tags, then the primitive types, and last the values. Two
        // members give m0 m1, 0 0, 8 8, and then the Int32s 0 and 1.
        U8(4).I32(id).Str(name).I32(members);
        for (int i = 0; i < members; ++i)
            Str("m" + std::to_string(i));
        for (int i = 0; i < members; ++i)
            U8(0);
        for (int i = 0; i < members; ++i)
            U8(8);
        for (int i = 0; i < members; ++i)
            I32(i);
        return *this;
    }
    // A system class with one member of type Object (the value record follows).
    Stream& ObjectClass(int32_t id, const std::string& name) {
        // The member's value is whatever record the caller chains next. Chaining another
        // ObjectClass nests it inside this one, which the depth test relies on.
        return U8(4).I32(id).Str(name).I32(1).Str("o").U8(2);
    }
    Stream& End() { return U8(11); }
};

// "no error" matches none of the expected fragments, so a faulty stream that is accepted fails the
// caller's search. Exceptions of another type are not caught and fail the test themselves.
std::string ReadError(const std::vector<uint8_t>& bytes) {
    try {
        Reader::Read(bytes);
    } catch (const NrbfError& e) {
        return e.what();
    }
    return "no error";
}

TEST(NrbfReader, ReadsAClassWithPrimitivesAndAStringMember) {
    Stream s;
    // The string record is the value of member "o". "héllo" has five characters but six UTF-8
    // bytes, so a reader that counted characters would lose its place here.
    s.Header().ObjectClass(1, "Root").U8(6).I32(2).Str("héllo").End();
    const Graph g = Reader::Read(s.b);
    const Object& root = g.Root();
    ASSERT_EQ(root.values.size(), 1u);
    EXPECT_EQ(g.Resolve(root.values[0])->text, "héllo");
}

TEST(NrbfReader, ReadsClassesWithoutTypesArraysAndNullRuns) {
    Stream s;
    // Without member types in the class record, each value has to carry its own: 42 comes in a
    // record that states Int32 first. The list of four is filled by one string, a run of two nulls
    // and a single null. Each Int64 is written as two Int32 halves, low half first, so 7 is 7 then
    // 0, and -1 is -1 twice.
    s.Header()
        .U8(2)
        .I32(1)
        .Str("Root")
        .I32(3)
        .Str("n")
        .Str("list")
        .Str("nums")  // no member types
        .U8(8)
        .U8(8)
        .I32(42)  // a typed Int32
        .U8(16)
        .I32(2)
        .I32(4)
        .U8(6)
        .I32(3)
        .Str("x")
        .U8(13)
        .U8(2)
        .U8(10)  // x, null, null, null
        .U8(15)
        .I32(4)
        .I32(2)
        .U8(9)
        .I32(7)
        .I32(0)
        .I32(-1)
        .I32(-1)  // Int64 7 and -1
        .End();
    const Graph g = Reader::Read(s.b);
    const Object& root = g.Root();
    EXPECT_EQ(root.values[0].primitive.AsInt32(), 42);
    const Object* list = g.Resolve(root.values[1]);
    // A run of nulls has to expand into separate values: 1 + 2 + 1 = 4.
    ASSERT_EQ(list->values.size(), 4u);
    EXPECT_EQ(g.Resolve(list->values[0])->text, "x");
    EXPECT_EQ(list->values[3].kind, Value::Kind::Null);
    const Object* nums = g.Resolve(root.values[2]);
    ASSERT_EQ(nums->values.size(), 2u);
    EXPECT_EQ(nums->values[0].primitive.AsInt64(), 7);
    EXPECT_EQ(nums->values[1].primitive.AsInt64(), -1);
}

TEST(NrbfReader, StopsAtTheMessageEndAndCountsWhatFollows) {
    Stream s;
    // The two bytes after End() are counted, not parsed as records. The 0 would otherwise look
    // like the start of another stream header.
    s.Header().IntClass(1, "Root", 2).End().U8(0).U8(7);
    EXPECT_EQ(Reader::Read(s.b).trailingBytes, 2u);
}

TEST(NrbfReader, ResolvesReferencesToObjectsDefinedLaterAtTheTopLevel) {
    Stream s;
    // The reference to id 5 is read before the string with that id, so it cannot be settled while
    // the member is being read. It has to wait until the whole stream is known.
    s.Header().ObjectClass(1, "Root").U8(9).I32(5).U8(6).I32(5).Str("later").End();
    const Graph g = Reader::Read(s.b);
    EXPECT_EQ(g.Resolve(g.Root().values[0])->text, "later");
}

// The name becomes the test's suffix, so it must be unique and made of letters, digits or
// underscores as GoogleTest requires.
struct Fault {
    const char* name;
    std::function<Stream()> stream;
    const char* message;  // a fragment of the one-line error
};
void PrintTo(const Fault& c, std::ostream* os) {
    *os << c.name;
}

// Many streams stop right after the bad value and have no message end, so the reader must report
// the fault before it asks for more bytes. The numbers are picked to isolate one check: 0x10000 by
// 0x10000 is 2^32, which wraps to 0 in 32 bits; 65537 nulls still fit their array of 1048576; the
// length FF FF FF 7F, at seven bits a byte, means 268435455 bytes. In the invalid string, C3 opens
// a two-byte character that 28 cannot finish.
const Fault kFaults[] = {
    {"Empty", [] { return Stream(); }, "at byte 0: the file is empty"},
    {"NoHeader", [] { return Stream().U8(5); }, "does not start with a stream header"},
    {"WrongVersion", [] { return Stream().U8(0).I32(1).I32(-1).I32(2).I32(0); },
     "unsupported format version 2.0"},
    {"NoMessageEnd", [] { return Stream().Header().IntClass(1, "Root", 1); },
     "ends before the message end"},
    {"UnknownRecordType", [] { return Stream().Header().U8(99); },
     "(record type 99): record not allowed at the top level"},
    {"MethodCallRecord", [] { return Stream().Header().U8(21); }, "(MethodCall)"},
    {"HugeMemberCount", [] { return Stream().Header().U8(4).I32(1).Str("Root").I32(0x7FFFFFFF); },
     "member count 2147483647 does not fit"},
    {"NegativeMemberCount", [] { return Stream().Header().U8(4).I32(1).Str("Root").I32(-1); },
     "member count -1"},
    {"HugePrimitiveArray",
     [] { return Stream().Header().U8(15).I32(2).I32(0x7FFFFFFF).U8(9).End(); },
     "array of 2147483647 elements does not fit"},
    {"HugeRectangularArray",
     [] { return Stream().Header().U8(7).I32(2).U8(2).I32(2).I32(0x10000).I32(0x10000).U8(2); },
     "more than 2^31-1 elements"},
    {"NullRunOverrunsArray",
     [] { return Stream().Header().U8(16).I32(2).I32(3).U8(14).I32(0x7FFFFFFF).End(); },
     "null run of 2147483647 overruns the array"},
    {"TooManyValues", [] { return Stream().Header().U8(16).I32(2).I32(0x7FFFFFFF).U8(10).End(); },
     "more than 2097152 values in one file"},
    {"TooManyCountedNulls",
     [] { return Stream().Header().U8(16).I32(2).I32(0x100000).U8(14).I32(0x10001).End(); },
     "counted nulls"},
    {"HugeStringLength",
     [] { return Stream().Header().U8(6).I32(1).U8(0xFF).U8(0xFF).U8(0xFF).U8(0x7F); },
     "the file ends inside a string"},
    {"InvalidUtf8", [] { return Stream().Header().U8(6).I32(1).Str("\xC3\x28").End(); },
     "not valid UTF-8"},
    {"DanglingReference",
     [] { return Stream().Header().ObjectClass(1, "Root").U8(9).I32(99).End(); },
     "reference to object 99, which the file never defines"},
    {"DuplicateObjectId",
     [] { return Stream().Header().IntClass(1, "Root", 0).IntClass(1, "Again", 0).End(); },
     "object id 1 defined twice"},
    {"UnknownClassLayout", [] { return Stream().Header().U8(1).I32(1).I32(42).End(); },
     "class layout of object 42"},
    {"UndefinedLibrary",
     [] { return Stream().Header().U8(5).I32(1).Str("Root").I32(0).I32(7).End(); },
     "library 7 is not defined"},
    {"RootMissing", [] { return Stream().Header(3).IntClass(1, "Root", 0).End(); },
     "the root object is not in the file"},
    {"RootIsAString", [] { return Stream().Header(1).U8(6).I32(1).Str("x").End(); },
     "the root object is not a class instance"},
    {"UnknownPrimitiveType",
     [] { return Stream().Header().U8(4).I32(1).Str("R").I32(1).Str("m").U8(0).U8(4); },
     "unknown primitive type 4"},
    {"NullRunAsAMember", [] { return Stream().Header().ObjectClass(1, "Root").U8(13).U8(2).End(); },
     "a null run outside an array"},
    {"NewlineInAClassName", [] { return Stream().Header().U8(4).I32(1).Str("Evil\nName").I32(-1); },
     "'Evil\\x0aName'"},
    {"ReferenceToIdZero", [] { return Stream().Header().ObjectClass(1, "Root").U8(9).I32(0); },
     "referenced object id 0"},
};

class ReaderFault : public ::testing::TestWithParam<Fault> {};

TEST_P(ReaderFault, IsOneClearLine) {
    const std::string error = ReadError(GetParam().stream().b);
    EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);
    // Searching backwards from position 0 can match at the start alone, so this is a prefix test.
    EXPECT_EQ(error.rfind("at byte ", 0), 0u) << error;
}

INSTANTIATE_TEST_SUITE_P(Streams, ReaderFault, ::testing::ValuesIn(kFaults),
                         [](const auto& c) { return std::string(c.param.name); });

TEST(NrbfReader, DeepNestingStopsAtTheLimit) {
    Stream s;
    s.Header();
    // Each object is the member value of the one before, giving 200 levels. The ids differ, so the
    // duplicate id check cannot trip first.
    for (int i = 1; i <= 200; ++i)
        s.ObjectClass(i, "Nest");
    // The null fills the innermost object's member.
    s.U8(10).End();
    EXPECT_NE(ReadError(s.b).find("nested deeper than 64"), std::string::npos);

    Stream ok;
    ok.Header();
    // Thirty levels stay below the limit of 64 and must still be read.
    for (int i = 1; i <= 30; ++i)
        ok.ObjectClass(i, "Nest");
    ok.U8(10).End();
    EXPECT_NO_THROW(Reader::Read(ok.b));
}

TEST(NrbfReader, EveryTruncationOfARealFileIsAnError) {
    UserProgress r;
    r.setIntForKey("cat", 2);
    r.PicStarted->Set("cat", true);
    const auto bytes = UserProgressCodec::Encode(r);
    // The loop covers each proper prefix, from the empty file to one byte short. This holds only
    // while the message end is the last byte that Encode writes, since bytes after it would be
    // ignored.
    for (size_t n = 0; n < bytes.size(); ++n) {
        const std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<long>(n));
        EXPECT_THROW(Reader::Read(cut), NrbfError) << "cut at " << n;
    }
}

TEST(NrbfReader, EveryByteFlipOfARealFileIsReadOrRejectedCleanly) {
    UserProgress r;
    r.setIntForKey("cat", 2);
    const auto bytes = UserProgressCodec::Encode(r);
    for (size_t i = 0; i < bytes.size(); ++i) {
        auto bad = bytes;
        // XOR with a nonzero value changes the byte whatever it was. The copy is made afresh for
        // each position, so one byte differs at a time. A flip may still decode, for example into
        // another number; what fails the test is a crash or an exception other than NrbfError.
        bad[i] ^= 0xA5;
        try {
            UserProgressCodec::Decode(bad);
        } catch (const NrbfError&) {
        }
    }
}

TEST(NrbfDictionary, DuplicateKeysAreRejected) {
    DictionaryData d;
    d.hashSize = 3;
    // The entries are put in directly because the dictionary class cannot produce this state:
    // setting "cat" twice there would overwrite the first value.
    d.entries = {{"cat", Int32Value(1)}, {"cat", Int32Value(2)}};
    OutObject root;
    root.className = "UserProgress";
    const OutRef dict = DictionaryObject(d, "System.Int32", PrimitiveType::Int32, StringComparer());
    root.members.push_back({"SoldCount", SystemClassMember(dict->className), OutValue::Obj(dict)});
    const Graph g = Reader::Read(Writer::Write(root));
    try {
        // The name passed here is the prefix the error must carry.
        ReadDictionary<int32_t>(g, g.Root().values[0], "SoldCount");
        FAIL() << "duplicate key accepted";
    } catch (const NrbfError& e) {
        EXPECT_NE(std::string(e.what()).find("SoldCount: duplicate key 'cat'"), std::string::npos)
            << e.what();
    }
}

TEST(NrbfDictionary, SplitsGenericTypeNames) {
    std::string base;
    std::vector<std::string> args;
    // Each argument is cut at its first comma, which drops the assembly name whether or not a
    // version follows it. The base keeps its `2 suffix.
    ASSERT_TRUE(SplitGenericName(
        "System.Collections.Generic.Dictionary`2[[System.String, mscorlib, Version=2.0.0.0],"
        "[System.Int64, mscorlib]]",
        base, args));
    EXPECT_EQ(base, "System.Collections.Generic.Dictionary`2");
    EXPECT_EQ(args, (std::vector<std::string>{"System.String", "System.Int64"}));
    // A name without type arguments, and one whose brackets are not closed, are both refused by
    // the return value rather than by an exception.
    EXPECT_FALSE(SplitGenericName("UserProgress", base, args));
    EXPECT_FALSE(SplitGenericName("A`1[[B", base, args));
}

}  // namespace
}  // namespace facet::nrbf
