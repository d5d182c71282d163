// What all objects of the host have in common: references to them, their identity, their extended data.
#pragma once

#include "platform/host_error.h"
#include "platform/point.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vexa {

/// A reference to an object of the host; empty where a look-up or a pick found none. It never dangles:
/// once its object is erased or its drawing closed, every call throws `HostError`. Two references to
/// one object need not be equal; compare their `ObjectID`.
template <class T>
using Ref = std::shared_ptr<T>;

/// The same object as a `T`, or an empty reference where it is none.
template <class T, class From>
Ref<T> as(const Ref<From>& object)
{
    return std::dynamic_pointer_cast<T>(object);
}

/// Base of everything the host hands out.
class AutomationObject {
public:
    AutomationObject() = default;
    AutomationObject(const AutomationObject&) = delete;
    AutomationObject& operator=(const AutomationObject&) = delete;
    virtual ~AutomationObject() = default;
};

/// A system variable's, a drawing variable's, a palette row's or a LISP expression's value.
using Variant = std::variant<std::monostate, int, double, std::string, Point3>;

/// The group codes of extended data that the add-in uses.
namespace xcode {
constexpr int text = 1000;
constexpr int application = 1001;
constexpr int handle = 1005;
constexpr int point = 1010;
constexpr int real = 1040;
constexpr int int16 = 1070;
constexpr int int32 = 1071;
} // namespace xcode

struct XDataItem {
    int code = 0;
    Variant value;

    bool operator==(const XDataItem&) const = default;
};

/// Extended data: one record or several, each opening with its application's name.
using XData = std::vector<XDataItem>;

/// Names an object for as long as its drawing is open.
using ObjectId = std::int64_t;

class AcadObject : public AutomationObject {
public:
    /// Names the object for good, in upper-case hexadecimal digits.
    virtual std::string Handle() const = 0;
    virtual ObjectId ObjectID() const = 0;
    /// The class, such as "AcDbLine", "AcDbPolyline", "AcDb2dPolyline" or "AcDbBlockReference".
    virtual std::string ObjectName() const = 0;
    /// False once the object is erased or its drawing closed. The one call that is never refused.
    virtual bool Exists() const = 0;

    /// The record of one application, or for an empty name all records; empty where there is none.
    virtual XData GetXData(std::string_view application) const = 0;
    /// Replaces the records of the applications named and registers these; a name alone removes its
    /// record. A number is stored as its group code demands; a value of another kind is refused.
    virtual void SetXData(const XData& records) = 0;

    virtual void Delete() = 0;
};

} // namespace vexa
