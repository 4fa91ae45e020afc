/*
 * Parses a record stream in one forward pass by recursive descent. Read checks the header, then
 * takes top-level records until the message end; class members and array elements recurse through
 * ValueRecord and ObjectRecord. Finished objects go into the graph by id, while class layouts are
 * kept apart so that later records can borrow them. References are only noted on the way and
 * checked at the end. The code relies on the byte reader's Fail and FailAt throwing: nothing after
 * such a call handles the bad value.
 */
#include "progress/nrbf/nrbf_reader.h"

#include "progress/nrbf/nrbf_error.h"

namespace facet::nrbf {

namespace {

// Must agree with the cases of ObjectRecord, whose default branch throws for any other code.
bool IsObjectRecord(uint8_t code) {
    return (code >= 1 && code <= 7) || (code >= 15 && code <= 17);
}

}  // namespace

Graph Reader::Read(std::span<const uint8_t> bytes) {
    Reader r(bytes);
    r.Header();
    r.Records();
    // A reference may come before the object it names, so the check has to wait until every record
    // has been read. The noted offset lets the message point at the reference itself.
    for (const auto& ref : r.references_) {
        if (r.graph_.objects.find(ref.id) == r.graph_.objects.end()) {
            throw NrbfError(
                ref.offset, "MemberReference",
                "reference to object " + std::to_string(ref.id) + ", which the file never defines");
        }
    }
    const auto root = r.graph_.objects.find(r.graph_.rootId);
    if (root == r.graph_.objects.end())
        throw NrbfError(0, "SerializedStreamHeader", "the root object is not in the file");
    // An array or string is a legal object elsewhere in the stream, but not as the root, so
    // callers of Root() can count on a class instance with a layout.
    if (root->second.kind != Object::Kind::Class)
        throw NrbfError(root->second.offset, "", "the root object is not a class instance");
    return std::move(r.graph_);
}

// Drops the class name of the record before; ClassInfo and the ClassWithId case set it again once
// they know it.
void Reader::Enter(uint8_t code) {
    in_.SetRecord({code, nullptr});
}

void Reader::Header() {
    if (in_.AtEnd())
        in_.Fail("the file is empty");
    const uint8_t code = in_.U8();
    Enter(code);
    if (code != static_cast<uint8_t>(RecordType::SerializedStreamHeader))
        in_.FailAt(0, "the file does not start with a stream header");
    graph_.rootId = in_.I32();
    in_.I32();  // header id: unused by object streams
    const int32_t major = in_.I32();
    const int32_t minor = in_.I32();
    // Both numbers must match exactly: 1.0 passes, 1.1 and 2.0 are refused.
    if (major != 1 || minor != 0) {
        in_.Fail("unsupported format version " + std::to_string(major) + "." +
                 std::to_string(minor));
    }
    if (graph_.rootId == 0)
        in_.Fail("root id 0");
}

void Reader::Records() {
    for (;;) {
        const size_t start = in_.offset();
        // Cleared first, so that a missing message end is not blamed on the record that was read
        // before it.
        in_.SetRecord({});
        if (in_.AtEnd())
            in_.Fail("the file ends before the message end record");
        const uint8_t code = in_.U8();
        Enter(code);
        if (code == static_cast<uint8_t>(RecordType::MessageEnd))
            break;
        if (code == static_cast<uint8_t>(RecordType::BinaryLibrary)) {
            Library(start);
        } else if (IsObjectRecord(code)) {
            // Top-level objects start at depth 0. The returned id is not needed here, since the
            // object is already registered.
            ObjectRecord(code, start, 0);
        } else {
            in_.FailAt(start, "record not allowed at the top level");
        }
    }
    // The runtime's reader stops at the message end too; what follows is not part of the record.
    graph_.trailingBytes = in_.remaining();
}

void Reader::Library(size_t start) {
    const int32_t id = NewId("library");
    std::string name = in_.String();
    if (!graph_.libraries.emplace(id, std::move(name)).second)
        in_.FailAt(start, "library id " + std::to_string(id) + " defined twice");
}

// Only 0 is refused. Negative ids pass, as the format uses them for structs written inline.
int32_t Reader::NewId(const char* what) {
    const int32_t id = in_.I32();
    if (id == 0)
        in_.Fail(std::string(what) + " id 0");
    return id;
}

PrimitiveType Reader::PrimitiveCode() {
    const uint8_t code = in_.U8();
    if (!IsValidPrimitive(code))
        in_.Fail("unknown primitive type " + std::to_string(code));
    return static_cast<PrimitiveType>(code);
}

MemberType Reader::AdditionalInfo(BinaryType binary) {
    MemberType t;
    t.binary = binary;
    switch (binary) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray:
            t.primitive = PrimitiveCode();
            // Both codes are known primitive types, but neither has a value that could stand
            // inline without a record of its own.
            if (t.primitive == PrimitiveType::Null || t.primitive == PrimitiveType::String)
                in_.Fail(PrimitiveTypeName(t.primitive) + " is not a member primitive type");
            break;
        case BinaryType::SystemClass:
            t.className = in_.String();
            break;
        case BinaryType::Class:
            t.className = in_.String();
            t.libraryId = in_.I32();
            break;
        // The other kinds, such as String and Object, have no further bytes after their type code.
        default:
            break;
    }
    return t;
}

std::shared_ptr<ClassLayout> Reader::ClassInfo() {
    auto layout = std::make_shared<ClassLayout>();
    layout->name = in_.String();
    // The context points at the name inside the shared layout, so the layout must outlive its use
    // as the current record. The name stays in place on the heap when the shared pointer is copied
    // or moved.
    in_.SetRecord({in_.record().code, &layout->name});
    const int32_t count = in_.I32();
    // Each name takes at least its length byte.
    if (count < 0 || static_cast<size_t>(count) > in_.remaining())
        in_.Fail("member count " + std::to_string(count) + " does not fit the file");
    layout->memberNames.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i)
        layout->memberNames.push_back(in_.String());
    return layout;
}

// The stream holds the type codes of all members first and then the extra data of those that have
// any, in the same order. That is why two loops are needed; reading code and extra data together
// would lose the position after the first class or primitive member.
void Reader::MemberTypes(ClassLayout& layout) {
    const size_t n = layout.memberNames.size();
    if (n > in_.remaining())
        in_.Fail("member types do not fit the file");
    std::vector<BinaryType> binaries;
    binaries.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        const uint8_t code = in_.U8();
        if (code > static_cast<uint8_t>(BinaryType::PrimitiveArray))
            in_.Fail("unknown member type " + std::to_string(code));
        binaries.push_back(static_cast<BinaryType>(code));
    }
    layout.memberTypes.reserve(n);
    for (BinaryType b : binaries)
        layout.memberTypes.push_back(AdditionalInfo(b));
}

// Reads a value with no record byte in front of it, so the type must already be known from a
// layout, an array or a typed record.
Primitive Reader::ReadPrimitive(PrimitiveType type) {
    Primitive p;
    p.type = type;
    switch (type) {
        case PrimitiveType::Char:
            p.text = in_.Utf8Char();
            break;
        case PrimitiveType::Decimal:
            p.text = in_.String();
            break;
        case PrimitiveType::Null:
        case PrimitiveType::String:
        case PrimitiveType::None:
            in_.Fail(PrimitiveTypeName(type) + " is not a primitive value type");
        default:
            p.bits = in_.Bits(PrimitiveSize(type));
            break;
    }
    return p;
}

// Adds exactly one value per member name, which keeps `values` and `memberNames` in step for
// MemberIndex.
void Reader::ClassValues(Object& object, int depth) {
    const ClassLayout& layout = *object.layout;
    const size_t n = layout.memberNames.size();
    // A borrowed layout costs the stream only its id, however many members it has, so the count is
    // charged before the reserve.
    Budget(static_cast<int64_t>(n));
    object.values.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        // Only members declared as primitive are stored bare. With no types in the layout, each
        // value is a record that tells its own type.
        if (!layout.memberTypes.empty() && layout.memberTypes[i].binary == BinaryType::Primitive) {
            object.values.push_back(Value::Of(ReadPrimitive(layout.memberTypes[i].primitive)));
        } else {
            object.values.push_back(ValueRecord(depth + 1, nullptr));
        }
    }
}

void Reader::ArrayElements(Object& array, int64_t count, int depth) {
    const MemberType& type = array.elementType;
    if (type.binary == BinaryType::Primitive) {
        const int size = PrimitiveSize(type.primitive);
        // Divides instead of multiplying, so a huge count cannot overflow: with 100 bytes left, at
        // most 25 Int32 values fit. A size of 0 counts as one byte, which also avoids dividing by
        // zero.
        if (count > static_cast<int64_t>(in_.remaining() / static_cast<size_t>(size ? size : 1)))
            in_.Fail("array of " + std::to_string(count) + " elements does not fit the file");
        Budget(count);
        array.values.reserve(static_cast<size_t>(count));
        for (int64_t i = 0; i < count; ++i)
            array.values.push_back(Value::Of(ReadPrimitive(type.primitive)));
        return;
    }
    // Elements are records of at least a byte each, except counted nulls, which are bounded.
    Budget(count);
    // Reserves at most 4096 values up front, because the bytes behind a larger count have not been
    // seen yet; the vector grows as elements arrive.
    array.values.reserve(static_cast<size_t>(std::min<int64_t>(count, 1 << 12)));
    int64_t filled = 0;
    while (filled < count) {
        size_t run = 0;
        const size_t at = in_.offset();
        Value v = ValueRecord(depth + 1, &run);
        // A run of 0 means an ordinary value, including a single null. ValueRecord refuses runs of
        // zero or less, so the two cases cannot be confused.
        if (run == 0) {
            array.values.push_back(std::move(v));
            ++filled;
            continue;
        }
        // With 10 elements and 7 filled, a run of 3 completes the array and a run of 4 is refused.
        if (static_cast<int64_t>(run) > count - filled)
            in_.FailAt(at, "null run of " + std::to_string(run) + " overruns the array");
        // The sum runs over the whole stream, so many small arrays cannot together get past the
        // limit.
        countedNulls_ += run;
        if (countedNulls_ > kMaxCountedNulls)
            in_.FailAt(at, "more than " + std::to_string(kMaxCountedNulls) + " counted nulls");
        array.values.insert(array.values.end(), run, Value::Null());
        filled += static_cast<int64_t>(run);
    }
}

Value Reader::ValueRecord(int depth, size_t* nullRun) {
    if (depth > kMaxDepth)
        in_.Fail("objects nested deeper than " + std::to_string(kMaxDepth) + " levels");
    // Kept so that, after a nested record, later faults are again reported against the enclosing
    // one. Each successful return restores it.
    const RecordContext outer = in_.record();
    for (;;) {
        const size_t start = in_.offset();
        const uint8_t code = in_.U8();
        Enter(code);
        switch (static_cast<RecordType>(code)) {
            case RecordType::BinaryLibrary:
                Library(start);
                // A library record may stand just before the object that needs it. It is not a
                // value itself, so the loop goes on to the next record.
                continue;
            case RecordType::ObjectNull:
                in_.SetRecord(outer);
                return Value::Null();
            case RecordType::MemberReference: {
                const int32_t id = NewId("referenced object");
                references_.push_back({id, start});
                in_.SetRecord(outer);
                return Value::Ref(id);
            }
            case RecordType::MemberPrimitiveTyped: {
                Value v = Value::Of(ReadPrimitive(PrimitiveCode()));
                in_.SetRecord(outer);
                return v;
            }
            case RecordType::ObjectNullMultiple256:
            case RecordType::ObjectNullMultiple: {
                // Class members pass no `nullRun`: each needs a value of its own, so a run has no
                // place there.
                if (nullRun == nullptr)
                    in_.FailAt(start, "a null run outside an array");
                const int32_t n = code == static_cast<uint8_t>(RecordType::ObjectNullMultiple)
                                      ? in_.I32()
                                      : static_cast<int32_t>(in_.U8());
                if (n <= 0)
                    in_.FailAt(start, "null run of " + std::to_string(n));
                *nullRun = static_cast<size_t>(n);
                in_.SetRecord(outer);
                return Value::Null();
            }
            default:
                break;
        }
        if (!IsObjectRecord(code))
            in_.FailAt(start, "record not allowed as a value");
        // Passes `depth` on unchanged, since ClassValues and ArrayElements add the level. An
        // object at depth 64 can still hold bare primitives, but any value record inside it would
        // be at 65 and fails.
        const int32_t id = ObjectRecord(code, start, depth);
        in_.SetRecord(outer);
        return Value::Ref(id);
    }
}

int32_t Reader::ObjectRecord(uint8_t code, size_t start, int depth) {
    if (depth > kMaxDepth)
        in_.FailAt(start, "objects nested deeper than " + std::to_string(kMaxDepth) + " levels");
    Object object;
    object.offset = start;
    const auto type = static_cast<RecordType>(code);
    int32_t id = 0;
    switch (type) {
        case RecordType::BinaryObjectString:
            object.kind = Object::Kind::String;
            id = NewId("string");
            object.text = in_.String();
            break;
        case RecordType::ClassWithId: {
            id = NewId("object");
            const int32_t metadataId = in_.I32();
            // Finds only layouts read earlier in the stream; unlike an object reference, this one
            // cannot point forward, because the layout is needed now to parse the values.
            const auto it = layouts_.find(metadataId);
            if (it == layouts_.end()) {
                in_.Fail("refers to the class layout of object " + std::to_string(metadataId) +
                         ", which is not defined before it");
            }
            object.layout = it->second;
            in_.SetRecord({in_.record().code, &object.layout->name});
            ClassValues(object, depth);
            break;
        }
        case RecordType::SystemClassWithMembers:
        case RecordType::ClassWithMembers:
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithMembersAndTypes: {
            id = NewId("object");
            auto layout = ClassInfo();
            if (type == RecordType::SystemClassWithMembersAndTypes ||
                type == RecordType::ClassWithMembersAndTypes) {
                MemberTypes(*layout);
            }
            if (type == RecordType::ClassWithMembers ||
                type == RecordType::ClassWithMembersAndTypes) {
                // The library id follows the member types, so it can only be read after
                // MemberTypes. Layouts without it keep 0, the mark of a system class.
                layout->libraryId = in_.I32();
                if (graph_.libraries.find(layout->libraryId) == graph_.libraries.end()) {
                    in_.Fail("library " + std::to_string(layout->libraryId) +
                             " is not defined before it");
                }
            }
            // Stored before the values are read, so that a member nested in this object can
            // already borrow the layout, as nodes of a linked list do. The layout must be complete
            // by now, since it is shared from here on.
            if (!layouts_.emplace(id, layout).second)
                in_.FailAt(start, "object id " + std::to_string(id) + " defined twice");
            object.layout = std::move(layout);
            ClassValues(object, depth);
            break;
        }
        case RecordType::BinaryArray: {
            object.kind = Object::Kind::Array;
            id = NewId("array");
            const uint8_t shape = in_.U8();
            if (shape > 5)
                in_.Fail("unknown array shape " + std::to_string(shape));
            const int32_t rank = in_.I32();
            if (rank < 1 || rank > 32)
                in_.Fail("array rank " + std::to_string(rank));
            int64_t count = 1;
            for (int32_t i = 0; i < rank; ++i) {
                const int32_t length = in_.I32();
                if (length < 0)
                    in_.Fail("negative array length");
                // Checked after each factor: the product so far and the next length are both below
                // 2^31, so 64 bits cannot overflow. Lengths 2 and 3 give 6 flat elements, and a
                // zero length gives an empty array.
                count *= length;
                if (count > INT32_MAX)
                    in_.Fail("array of more than 2^31-1 elements");
            }
            // Shapes 3 to 5 carry one lower bound per dimension, which must be consumed to reach
            // the element type.
            if (shape >= 3) {
                for (int32_t i = 0; i < rank; ++i)
                    in_.I32();  // lower bounds: the elements are kept flat
            }
            const uint8_t binary = in_.U8();
            if (binary > static_cast<uint8_t>(BinaryType::PrimitiveArray))
                in_.Fail("unknown element type " + std::to_string(binary));
            object.elementType = AdditionalInfo(static_cast<BinaryType>(binary));
            ArrayElements(object, count, depth);
            break;
        }
        case RecordType::ArraySinglePrimitive:
        case RecordType::ArraySingleObject:
        case RecordType::ArraySingleString: {
            object.kind = Object::Kind::Array;
            id = NewId("array");
            const int32_t length = in_.I32();
            if (length < 0)
                in_.Fail("negative array length");
            if (type == RecordType::ArraySinglePrimitive) {
                object.elementType.binary = BinaryType::Primitive;
                object.elementType.primitive = PrimitiveCode();
                if (object.elementType.primitive == PrimitiveType::Null ||
                    object.elementType.primitive == PrimitiveType::String)
                    in_.Fail("not an element primitive type");
            } else {
                object.elementType.binary =
                    type == RecordType::ArraySingleString ? BinaryType::String : BinaryType::Object;
            }
            ArrayElements(object, length, depth);
            break;
        }
        default:
            in_.FailAt(start, "not an object record");
    }
    // Registered only after its members, so nested objects enter the graph first. A member may
    // still refer back to this object, as references are checked at the end.
    Register(id, std::move(object));
    return id;
}

// Charges values against one total for the whole stream: two arrays of 1,048,576 elements just
// reach the limit of 2,097,152, and one more value fails.
void Reader::Budget(int64_t count) {
    values_ += static_cast<size_t>(count);
    if (values_ > kMaxValues)
        in_.Fail("more than " + std::to_string(kMaxValues) + " values in one file");
}

// The offset is copied out first because `object` has been moved from by the time a duplicate id
// is reported.
void Reader::Register(int32_t id, Object object) {
    const size_t start = object.offset;
    if (!graph_.objects.emplace(id, std::move(object)).second)
        in_.FailAt(start, "object id " + std::to_string(id) + " defined twice");
}

}  // namespace facet::nrbf
