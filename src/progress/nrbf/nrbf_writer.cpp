/*
 * Serialises an object graph by appending to one byte buffer. Write emits the header and the root,
 * then drains a queue; Object picks the class or array form, and Value writes each member or
 * element, queueing a referenced object when it is first met. All steps draw ids from next_, so
 * reordering them changes the ids and with them the bytes. Some tables are keyed by object
 * address, so the graph must stay alive and unchanged until Write returns.
 */
#include "progress/nrbf/nrbf_writer.h"

namespace facet::nrbf {

namespace {

bool SameType(const MemberType& a, const MemberType& b) {
    return a.binary == b.binary && a.primitive == b.primitive && a.className == b.className &&
           a.libraryId == b.libraryId;
}

// Member order counts: values are written without names, so a reader matches them by position
// against the layout referred to.
bool SameLayout(const OutObject& a, const OutObject& b) {
    if (a.members.size() != b.members.size())
        return false;
    for (size_t i = 0; i < a.members.size(); ++i) {
        if (a.members[i].name != b.members[i].name ||
            !SameType(a.members[i].type, b.members[i].type))
            return false;
    }
    return true;
}

}  // namespace

std::vector<uint8_t> Writer::Write(const OutObject& root) {
    Writer w;
    w.U8(static_cast<uint8_t>(RecordType::SerializedStreamHeader));
    w.I32(1);   // root id: the root is the first object numbered
    w.I32(-1);  // header id
    w.I32(1);
    w.I32(0);
    bool first = false;
    // next_ starts at 1, so this call gives the root the id the header has already announced.
    // Nothing may draw an id before it.
    w.Object(root, w.IdOf(&root, &first));
    bool spendId = root.spendsIdBeforeNextCustom;
    while (!w.queue_.empty()) {
        const OutObject* next = w.queue_.front();
        w.queue_.pop_front();
        // The next object got its own id when it was queued, so the skip shifts only ids drawn
        // from here on: with next_ at 9, the next new id is 10. The flag comes from the object
        // written just before and lasts for one step.
        if (spendId && next->customSerialized)
            ++w.next_;
        spendId = next->spendsIdBeforeNextCustom;
        w.Object(*next, w.ids_.at(next));
    }
    w.U8(static_cast<uint8_t>(RecordType::MessageEnd));
    return std::move(w.out_);
}

int32_t Writer::IdOf(const OutObject* object, bool* firstTime) {
    // emplace leaves an existing entry alone, so the counter moves only for an object not met
    // before.
    const auto [it, inserted] = ids_.emplace(object, next_);
    *firstTime = inserted;
    if (inserted)
        ++next_;
    return it->second;
}

void Writer::Object(const OutObject& object, int32_t id) {
    if (object.kind == OutObject::Kind::Array)
        ArrayRecord(object, id);
    else
        ClassRecord(object, id);
}

void Writer::ClassRecord(const OutObject& object, int32_t id) {
    // The shape supplies names and types, the object only values. With layoutOf set, the object
    // needs at least as many members as the shape, in the same order.
    const OutObject& shape = object.layoutOf != nullptr ? *object.layoutOf : object;
    const auto seen = written_.find(&shape);
    const auto known = seen != written_.end() ? layouts_.end() : layouts_.find(shape.className);
    if (seen != written_.end()) {
        U8(static_cast<uint8_t>(RecordType::ClassWithId));
        I32(id);
        I32(seen->second);
    } else if (known != layouts_.end() && SameLayout(*known->second.first, shape)) {
        U8(static_cast<uint8_t>(RecordType::ClassWithId));
        I32(id);
        I32(known->second.objectId);
        // Remembered by address, so the next object with this shape skips the member-by-member
        // comparison.
        written_.emplace(&shape, known->second.objectId);
    } else {
        // Only the first layout under a class name is registered. One that differs under the same
        // name is written in full each time.
        if (known == layouts_.end()) {
            layouts_.emplace(shape.className, Layout{id, &shape});
            written_.emplace(&shape, id);
        }
        int32_t libraryId = 0;
        if (!shape.library.empty()) {
            const auto lib = libraries_.find(shape.library);
            if (lib == libraries_.end()) {
                // The object already has its id, so a new library gets a higher one although its
                // record comes first: root 1, library 2.
                libraryId = next_++;
                libraries_.emplace(shape.library, libraryId);
                U8(static_cast<uint8_t>(RecordType::BinaryLibrary));
                I32(libraryId);
                String(shape.library);
            } else {
                libraryId = lib->second;
            }
        }
        U8(static_cast<uint8_t>(shape.library.empty() ? RecordType::SystemClassWithMembersAndTypes
                                                      : RecordType::ClassWithMembersAndTypes));
        I32(id);
        String(shape.className);
        I32(static_cast<int32_t>(shape.members.size()));
        // Names, type bytes and additional info are three separate runs in the format, so these
        // loops cannot be merged.
        for (const auto& m : shape.members)
            String(m.name);
        for (const auto& m : shape.members)
            U8(static_cast<uint8_t>(m.type.binary));
        for (const auto& m : shape.members)
            AdditionalInfo(m.type);
        if (!shape.library.empty())
            I32(libraryId);
    }
    for (size_t i = 0; i < shape.members.size(); ++i)
        Value(shape.members[i].type, object.members[i].value);
}

void Writer::ArrayRecord(const OutObject& object, int32_t id) {
    U8(static_cast<uint8_t>(RecordType::BinaryArray));
    I32(id);
    U8(0);  // a single-dimensional array
    I32(1);
    I32(static_cast<int32_t>(object.elements.size()));
    U8(static_cast<uint8_t>(object.elementType.binary));
    AdditionalInfo(object.elementType);
    // Each null element takes its own ObjectNull byte; runs of nulls are not counted together.
    for (const auto& e : object.elements)
        Value(object.elementType, e);
}

// Writes what the type byte alone leaves open. The libraryId goes out as the type holds it,
// without a look-up in libraries_.
void Writer::AdditionalInfo(const MemberType& type) {
    switch (type.binary) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray:
            U8(static_cast<uint8_t>(type.primitive));
            break;
        case BinaryType::SystemClass:
            String(type.className);
            break;
        case BinaryType::Class:
            String(type.className);
            I32(type.libraryId);
            break;
        default:
            break;
    }
}

void Writer::Value(const MemberType& type, const OutValue& value) {
    switch (value.kind) {
        case OutValue::Kind::Null:
            U8(static_cast<uint8_t>(RecordType::ObjectNull));
            return;
        case OutValue::Kind::Primitive:
            // A slot declared as primitive already tells the reader the type, so the bare bits
            // suffice. Elsewhere the value must name its type: an Int32 of 5 in an Object slot
            // becomes 8, 8, 5, 0, 0, 0.
            if (type.binary != BinaryType::Primitive) {
                U8(static_cast<uint8_t>(RecordType::MemberPrimitiveTyped));
                U8(static_cast<uint8_t>(value.primitive.type));
            }
            PrimitiveBits(value.primitive);
            return;
        case OutValue::Kind::String: {
            const auto it = strings_.find(value.text);
            if (it != strings_.end()) {
                // The runtime's writer spends an id on a string it already wrote, too.
                ++next_;
                U8(static_cast<uint8_t>(RecordType::MemberReference));
                I32(it->second);
                return;
            }
            const int32_t id = next_++;
            strings_.emplace(value.text, id);
            U8(static_cast<uint8_t>(RecordType::BinaryObjectString));
            I32(id);
            String(value.text);
            return;
        }
        case OutValue::Kind::Object: {
            const OutObject* object = value.object.get();
            if (object->valueType) {
                // A struct is written in place and never queued or entered in ids_, so each
                // occurrence is a full record with a fresh id: -5 when next_ is 5.
                Object(*object, -(next_++));
                return;
            }
            bool first = false;
            const int32_t id = IdOf(object, &first);
            // Queued on the first meeting only, so shared objects are written once and cycles end.
            // The reference may precede the object's record.
            if (first)
                queue_.push_back(object);
            U8(static_cast<uint8_t>(RecordType::MemberReference));
            I32(id);
            return;
        }
    }
}

void Writer::Bits(uint64_t v, int size) {
    // Lowest byte first: 300 in four bytes is 2C 01 00 00.
    for (int i = 0; i < size; ++i)
        out_.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void Writer::String(const std::string& s) {
    auto n = static_cast<uint32_t>(s.size());
    // The length counts bytes, not characters, seven bits at a time, with the high bit set while
    // more follow: 300 becomes AC 02.
    while (n >= 0x80) {
        out_.push_back(static_cast<uint8_t>(n | 0x80));
        n >>= 7;
    }
    out_.push_back(static_cast<uint8_t>(n));
    out_.insert(out_.end(), s.begin(), s.end());
}

void Writer::PrimitiveBits(const Primitive& p) {
    // A Char goes out as its text bytes with no length before them, unlike a Decimal, whose text
    // is length-prefixed.
    if (p.type == PrimitiveType::Char) {
        out_.insert(out_.end(), p.text.begin(), p.text.end());
        return;
    }
    if (p.type == PrimitiveType::Decimal) {
        String(p.text);
        return;
    }
    Bits(p.bits, PrimitiveSize(p.type));
}

}  // namespace facet::nrbf
