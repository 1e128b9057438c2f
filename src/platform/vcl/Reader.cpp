/*
 * Turns the text of a form resource into live components under a root that already exists. Lexer
 * and Parser make a tree of StoredObject from the text, Checker matches that tree against the
 * class information and makes a Plan of converted values, and ReadRootComponent carries out the
 * Plan. Bad syntax, names and value types are found before the root is touched. A failure while
 * building is undone by deleting the new components and putting the root's values back. Errors
 * found in the text carry the line they stand on.
 */
#include "vcl/Reader.h"

#include "vcl/ClassInfo.h"
#include "vcl/WinControl.h"
#include "winapi/TextConv.h"

#include <cctype>
#include <charconv>
#include <new>
#include <optional>
#include <set>

namespace shelltree {

EReadError::EReadError(int line, const std::string& message)
    : std::runtime_error("line " + std::to_string(line) + ": " + message), FLine(line) {}

namespace {

// --- The text -------------------------------------------------------------------------------

struct Token {
    enum Kind { End, Ident, Integer, String, Symbol } kind = End;
    std::string text; // identifier, decoded string, or the symbol character
    std::int64_t integer = 0;
    int line = 1;
};

// Cuts the text into tokens, one for each call of Next. It keeps a view and not a copy, so the
// caller's text has to outlive it.
class Lexer {
public:
    explicit Lexer(std::string_view text) : FText(text) {}

    Token Next() {
        SkipBlanks();
        Token t;
        t.line = FLine;
        // At the end of the text the token stays End, and further calls answer End again, so the
        // parser may look at it more than once.
        if (FPos >= FText.size())
            return t;
        const char c = FText[FPos];
        if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
            t.kind = Token::Ident;
            while (FPos < FText.size() && (std::isalnum(Byte()) || FText[FPos] == '_'))
                t.text += FText[FPos++];
        } else if (std::isdigit(static_cast<unsigned char>(c)) ||
                   (c == '-' && FPos + 1 < FText.size() &&
                    std::isdigit(static_cast<unsigned char>(FText[FPos + 1])))) {
            // A minus belongs to the number only if a digit follows directly: "-12" is one
            // Integer, while "- 12" gives the symbol "-" and then 12.
            t.kind = Token::Integer;
            const std::size_t start = FPos++;
            while (FPos < FText.size() && std::isdigit(Byte()))
                ++FPos;
            // from_chars reads the sign too and refuses what does not fit in 64 bits, so a long
            // run of digits ends as an error and not as a wrapped value.
            const auto [end, ec] =
                std::from_chars(FText.data() + start, FText.data() + FPos, t.integer);
            if (ec != std::errc() || end != FText.data() + FPos)
                throw EReadError(FLine, "integer out of range: " +
                                            std::string(FText.substr(start, FPos - start)));
        } else if (c == '\'' || c == '#') {
            t.kind = Token::String;
            t.text = ReadString();
        } else {
            // Any other character becomes a Symbol by itself; whether it fits is left to the
            // parser.
            t.kind = Token::Symbol;
            t.text = std::string(1, c);
            ++FPos;
        }
        return t;
    }

private:
    // The character functions take values of unsigned char, and a plain char above 127 may be
    // negative. Callers compare FPos with the size first.
    unsigned char Byte() const { return static_cast<unsigned char>(FText[FPos]); }

    void SkipBlanks() {
        while (FPos < FText.size() && std::isspace(Byte())) {
            if (FText[FPos] == '\n')
                ++FLine;
            ++FPos;
        }
    }

    // A run of quoted parts and #nn characters with nothing between them.
    std::string ReadString() {
        // 'It''s'#13'here' takes the outer loop three times: a quoted part giving It's, the
        // character 13, and a quoted part giving here. A blank or any other character ends the
        // string.
        std::string out;
        while (FPos < FText.size()) {
            if (FText[FPos] == '\'') {
                ++FPos;
                for (;;) {
                    if (FPos >= FText.size() || FText[FPos] == '\n')
                        throw EReadError(FLine, "unterminated string");
                    if (FText[FPos] == '\'') {
                        // Two quotes in a row stand for one quote inside the text; a single one
                        // closes the part.
                        if (FPos + 1 < FText.size() && FText[FPos + 1] == '\'') {
                            out += '\'';
                            FPos += 2;
                            continue;
                        }
                        ++FPos;
                        break;
                    }
                    out += FText[FPos++];
                }
            } else if (FText[FPos] == '#') {
                ++FPos;
                const std::size_t start = FPos;
                // At most 8 digits are taken, so the number is 99999999 at most and fits in 32
                // bits. The check below then refuses codes past the end of Unicode and surrogates,
                // which UTF-8 cannot hold.
                while (FPos < FText.size() && std::isdigit(Byte()) && FPos - start < 8)
                    ++FPos;
                std::uint32_t cp = 0;
                const auto [end, ec] =
                    std::from_chars(FText.data() + start, FText.data() + FPos, cp);
                if (start == FPos || ec != std::errc() || cp > 0x10FFFF ||
                    (cp >= 0xD800 && cp <= 0xDFFF))
                    throw EReadError(FLine, "bad character code after #");
                (void)end;
                AppendUtf8(out, cp);
            } else {
                break;
            }
        }
        return out;
    }

    std::string_view FText;
    std::size_t FPos = 0;
    int FLine = 1;
};

// A value as written, before its property is known; kind tells which of integer, text and items
// holds it. An Ident may still turn out to be a boolean, an enumerator, a named number or a
// handler.
struct StoredValue {
    enum Kind { Integer, String, Ident, Set, List } kind = Integer;
    std::int64_t integer = 0;
    std::string text;
    std::vector<StoredValue> items; // Set: identifiers; List: values
    int line = 0;
};

struct StoredProp {
    std::vector<std::string> path; // Font.Name -> {"Font", "Name"}
    StoredValue value;
    int line = 0;
};

// Properties and children are kept apart, so their order relative to each other is lost: a
// property written after a nested object is still set before that object is created.
struct StoredObject {
    std::string name, className;
    int line = 0;
    std::vector<StoredProp> props;
    std::vector<StoredObject> children;
};

// Recursive descent with one token of lookahead: FTok is the token not yet used. Each Parse method
// starts with FTok on its first token and leaves it on the one after its last.
class Parser {
public:
    explicit Parser(std::string_view text) : FLexer(text) { Advance(); }

    StoredObject ParseResource() {
        if (FTok.kind == Token::End)
            throw EReadError(FTok.line, "the resource is empty");
        StoredObject root = ParseObject();
        if (FTok.kind != Token::End)
            throw Unexpected("the end of the resource");
        return root;
    }

private:
    void Advance() { FTok = FLexer.Next(); }

    EReadError Unexpected(const std::string& expected) const {
        const std::string found = FTok.kind == Token::End      ? "the end of the resource"
                                  : FTok.kind == Token::String ? "a string"
                                                               : "'" + FTok.text + "'";
        return EReadError(FTok.line, "expected " + expected + ", found " + found);
    }

    bool IsKeyword(const char* word) const {
        return FTok.kind == Token::Ident && SameText(FTok.text, word);
    }

    bool IsSymbol(char c) const { return FTok.kind == Token::Symbol && FTok.text[0] == c; }

    void Expect(char c) {
        if (!IsSymbol(c))
            throw Unexpected(std::string("'") + c + "'");
        Advance();
    }

    std::string ExpectIdent(const char* what) {
        if (FTok.kind != Token::Ident)
            throw Unexpected(what);
        std::string name = FTok.text;
        Advance();
        return name;
    }

    StoredObject ParseObject(int depth = 0) {
        if (!IsKeyword("object"))
            throw Unexpected("'object'");
        // The root has depth 0, so 100 levels are read and an object at depth 100 is refused. The
        // checker and the builder recurse over the same tree, so the limit holds for them as well.
        if (depth >= MaxNesting)
            throw EReadError(FTok.line, "objects nested too deeply");
        StoredObject obj;
        obj.line = FTok.line;
        Advance();
        // The name is optional, and only a ':' after the first identifier shows that it was a name
        // and not the class. "object TPanel" leaves obj.name empty.
        std::string first = ExpectIdent("a component name or class");
        if (IsSymbol(':')) {
            Advance();
            obj.name = std::move(first);
            obj.className = ExpectIdent("a class name");
        } else {
            obj.className = std::move(first);
        }
        // Text that stops before "end" does not loop here forever, since ParseProperty throws on
        // the End token.
        while (!IsKeyword("end")) {
            if (IsKeyword("object"))
                obj.children.push_back(ParseObject(depth + 1));
            else
                obj.props.push_back(ParseProperty());
        }
        Advance();
        return obj;
    }

    StoredProp ParseProperty() {
        StoredProp prop;
        prop.line = FTok.line;
        prop.path.push_back(ExpectIdent("a property name, 'object' or 'end'"));
        while (IsSymbol('.')) {
            Advance();
            prop.path.push_back(ExpectIdent("a property name after '.'"));
        }
        Expect('=');
        prop.value = ParseValue();
        return prop;
    }

    StoredValue ParseValue() {
        StoredValue v;
        v.line = FTok.line;
        switch (FTok.kind) {
        case Token::Integer:
            v.kind = StoredValue::Integer;
            v.integer = FTok.integer;
            Advance();
            return v;
        case Token::String:
            v.kind = StoredValue::String;
            v.text = FTok.text;
            Advance();
            while (IsSymbol('+')) { // a long string goes on on the next line
                Advance();
                if (FTok.kind != Token::String)
                    throw Unexpected("a string after '+'");
                v.text += FTok.text;
                Advance();
            }
            return v;
        case Token::Ident:
            // These words close or open an object, so "Caption =" followed by end is reported as a
            // missing value instead of swallowing the end.
            if (IsKeyword("end") || IsKeyword("object"))
                break;
            v.kind = StoredValue::Ident;
            v.text = FTok.text;
            Advance();
            return v;
        default:
            break;
        }
        if (IsSymbol('[')) {
            v.kind = StoredValue::Set;
            Advance();
            while (!IsSymbol(']')) {
                // A comma is due before every member but the first, so [] is an empty set, while
                // [a b] and [a,] are errors.
                if (!v.items.empty())
                    Expect(',');
                StoredValue item;
                item.kind = StoredValue::Ident;
                item.line = FTok.line;
                item.text = ExpectIdent("a set member");
                v.items.push_back(std::move(item));
            }
            Advance();
            return v;
        }
        if (IsSymbol('(')) {
            v.kind = StoredValue::List;
            Advance();
            // Items follow each other without commas, and a '+' joins strings before they count:
            // ('a' + 'b' 'c') holds 'ab' and 'c'.
            while (!IsSymbol(')')) {
                if (FTok.kind == Token::End)
                    throw Unexpected("')'");
                // With lists and sets refused inside a list, ParseValue calls itself one level
                // deep at most; MaxNesting counts objects only.
                if (IsSymbol('(') || IsSymbol('['))
                    throw Unexpected("a string, number or identifier in the list");
                v.items.push_back(ParseValue());
            }
            Advance();
            return v;
        }
        throw Unexpected("a value");
    }

    static constexpr int MaxNesting = 100; // keeps the reader's recursion shallow

    Lexer FLexer;
    Token FTok;
};

// --- Checking against the classes ---------------------------------------------------------

struct Assignment {
    // For Font.Name the chain is {Font, Name}: every entry but the last is of kind Object. A
    // parsed path has at least one part, so back() is valid.
    std::vector<const TPropInfo*> chain; // sub-objects, then the property set
    TPropValue value;
    int line = 0;
};

// A checked object, ready to build. source points into the StoredObject tree, which must outlive
// the plan. field is null for the root, for an object without a name and for a name the root's
// class has no field for.
struct Plan {
    const StoredObject* source = nullptr;
    const TClassInfo* cls = nullptr;
    const TFieldInfo* field = nullptr;
    std::vector<Assignment> assignments{};
    std::vector<Plan> children{};
};

std::string Joined(const std::vector<std::string>& path) {
    std::string text;
    for (const auto& part : path)
        text += (text.empty() ? "" : ".") + part;
    return text;
}

// Walks the stored tree and the class information together, and the first mismatch throws.
// Handlers and fields are looked up in the root's class, at whatever depth the object stands.
class Checker {
public:
    explicit Checker(TComponent& root) : FRoot(root), FRootClass(root.ClassInfo()) {}

    Plan CheckRoot(const StoredObject& obj) {
        if (!SameText(obj.className, FRootClass.ClassName()))
            throw EReadError(obj.line, "the resource describes a " + obj.className + ", not a " +
                                           FRootClass.ClassName());
        return CheckObject(obj, FRootClass);
    }

private:
    Plan CheckObject(const StoredObject& obj, const TClassInfo& cls) {
        Plan plan{.source = &obj, .cls = &cls};
        for (const StoredProp& prop : obj.props)
            plan.assignments.push_back(CheckProperty(prop, cls));
        for (const StoredObject& child : obj.children)
            plan.children.push_back(CheckChild(child, cls));
        return plan;
    }

    Plan CheckChild(const StoredObject& obj, const TClassInfo& enclosing) {
        const TClassInfo* cls = FindClass(obj.className, FRootClass);
        if (!cls)
            throw EReadError(obj.line, "unknown class " + obj.className);
        if (!cls->CanCreate())
            throw EReadError(obj.line, "class " + obj.className + " cannot be created");
        // The builder casts the enclosing component to TWinControl for SetParent, and this check
        // makes sure that the cast succeeds for a control.
        if (cls->InheritsFrom(TControl::StaticClassInfo()) &&
            !enclosing.InheritsFrom(TWinControl::StaticClassInfo()))
            throw EReadError(obj.line, "a " + enclosing.ClassName() + " cannot hold the control " +
                                           obj.className);
        const TFieldInfo* field = nullptr;
        if (!obj.name.empty()) {
            // Names must differ, without regard to case, over the whole resource and not just
            // among siblings, because the root owns every component. FNames catches repeats within
            // the resource; the root is asked about the components it has already.
            if (!FNames.insert(LowerAscii(obj.name)).second || FRoot.FindComponent(obj.name))
                throw EReadError(obj.line, "duplicate component name " + obj.name);
            // A name without a matching field is allowed. If there is a field, the component's
            // class must inherit from the field's, since Assign later stores the component there.
            field = FRootClass.FindField(obj.name);
            if (field && !cls->InheritsFrom(*field->FieldClass))
                throw EReadError(obj.line, "field " + obj.name + " is a " +
                                               field->FieldClass->ClassName() + ", not a " +
                                               obj.className);
        }
        Plan plan = CheckObject(obj, *cls);
        plan.field = field;
        return plan;
    }

    Assignment CheckProperty(const StoredProp& prop, const TClassInfo& cls) {
        Assignment a;
        const TClassInfo* owner = &cls;
        for (std::size_t i = 0; i < prop.path.size(); ++i) {
            const TPropInfo* info = owner->FindProperty(prop.path[i]);
            if (!info)
                throw EReadError(prop.line, "unknown property " + Joined(prop.path) + " of " +
                                                cls.ClassName());
            a.chain.push_back(info);
            const bool last = i + 1 == prop.path.size();
            // Equal sides mean a misfit: the path ends in a sub-object (Font = ...) or goes on
            // past a plain value (Caption.Size). In Font.Name, Font is an Object and not last,
            // Name is last and no Object, so both pass.
            if (last == (info->Kind == TPropKind::Object))
                throw EReadError(prop.line, last ? Joined(prop.path) + " needs a property name"
                                                 : prop.path[i] + " has no properties");
            owner = info->ObjectClass;
        }
        a.value = Convert(*a.chain.back(), prop);
        a.line = prop.line;
        return a;
    }

    // As this never returns, Convert may use its optionals right after testing them. The line is
    // that of the value, which may stand below the property's name.
    [[noreturn]] static void WrongType(const StoredProp& prop, const char* expected) {
        throw EReadError(prop.value.line,
                         Joined(prop.path) + " needs " + expected + ", not this value");
    }

    // Turns the written value into the form the property is set with; integers, enumerators and
    // sets all become std::int64_t.
    TPropValue Convert(const TPropInfo& info, const StoredProp& prop) {
        const StoredValue& v = prop.value;
        switch (info.Kind) {
        case TPropKind::Integer: {
            std::optional<std::int64_t> n;
            if (v.kind == StoredValue::Integer)
                n = v.integer;
            else if (v.kind == StoredValue::Ident && info.Idents)
                n = info.Idents->Find(v.text);
            if (!n)
                WrongType(prop, "an integer");
            // Min and Max are themselves allowed here, and a number given by name passes the same
            // test as one given in digits.
            if (*n < info.Min || *n > info.Max)
                throw EReadError(v.line,
                                 Joined(prop.path) + " is out of range: " + std::to_string(*n));
            return *n;
        }
        case TPropKind::Boolean:
            if (v.kind == StoredValue::Ident &&
                (SameText(v.text, "True") || SameText(v.text, "False")))
                return SameText(v.text, "True");
            WrongType(prop, "True or False");
        case TPropKind::String:
            if (v.kind != StoredValue::String)
                WrongType(prop, "a string");
            return v.text;
        case TPropKind::Enumeration: {
            std::optional<int> ordinal;
            if (v.kind == StoredValue::Ident)
                ordinal = info.Names->Find(v.text);
            if (!ordinal)
                WrongType(prop, "one of its identifiers");
            return std::int64_t{*ordinal};
        }
        case TPropKind::Set: {
            if (v.kind != StoredValue::Set)
                WrongType(prop, "a set");
            std::int64_t bits = 0;
            for (const StoredValue& item : v.items) {
                std::optional<int> ordinal = info.Names->Find(item.text);
                // Max is the first ordinal outside the set, unlike for integers, where it is still
                // allowed. Members with the ordinals 0 and 2 give 1 | 4 = 5; a repeated member
                // changes nothing, and [] gives 0.
                if (!ordinal || *ordinal >= info.Max)
                    throw EReadError(item.line,
                                     item.text + " is not a member of " + Joined(prop.path));
                bits |= std::int64_t{1} << *ordinal;
            }
            return bits;
        }
        case TPropKind::Strings: {
            if (v.kind != StoredValue::List)
                WrongType(prop, "a list of strings");
            std::vector<std::string> strings;
            for (const StoredValue& item : v.items) {
                if (item.kind != StoredValue::String)
                    throw EReadError(item.line, Joined(prop.path) + " holds strings only");
                strings.push_back(item.text);
            }
            return strings;
        }
        case TPropKind::Event: {
            if (v.kind != StoredValue::Ident)
                WrongType(prop, "a handler name");
            // The handler is a method of the root and is bound to the root, even if the event
            // belongs to a nested component.
            const TMethodInfo* method = FRootClass.FindMethod(v.text);
            if (!method)
                throw EReadError(v.line,
                                 "unknown handler " + v.text + " of " + FRootClass.ClassName());
            if (method->EventType != *info.EventType)
                throw EReadError(v.line,
                                 "handler " + v.text + " does not fit " + Joined(prop.path));
            return method->Bind(FRoot);
        }
        // CheckProperty has already refused a path that ends in an Object, so this case only
        // completes the switch.
        case TPropKind::Object:
            break;
        }
        WrongType(prop, "a property name");
    }

    TComponent& FRoot;
    const TClassInfo& FRootClass;
    std::set<std::string> FNames; // lower case
};

// --- Building ------------------------------------------------------------------------------

// Runs one step of building; a component's failure comes out as the resource's error at the
// line that asked for the step.
template <class Step> void AtLine(int line, const std::string& what, Step&& step) {
    try {
        step();
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception& e) {
        throw EReadError(line, what + ": " + e.what());
    }
}

std::string PathOf(const Assignment& a) {
    std::string path;
    for (const TPropInfo* info : a.chain)
        path += (path.empty() ? "" : ".") + info->Name;
    return path;
}

// The object whose property the assignment sets: target or a sub-object of it (Font).
TObject& Holder(TObject& target, const Assignment& a) {
    TObject* object = &target;
    // The last entry is the property itself and is left out: Caption takes no step and gives
    // target, Font.Name takes one and gives the Font object.
    for (std::size_t i = 0; i + 1 < a.chain.size(); ++i)
        object = &a.chain[i]->SubObject(*object);
    return *object;
}

void Apply(TObject& target, const Assignment& a) {
    // Holder runs inside the step, so a failure to reach the sub-object is reported with the line
    // too.
    AtLine(a.line, PathOf(a), [&] { a.chain.back()->Set(Holder(target, a), a.value); });
}

// The root exists before the resource is read, so a failed resource puts its values back.
class RootValues {
public:
    // Takes the name at once, so this object has to be made before the root is renamed.
    explicit RootValues(TComponent& root) : FRoot(root), FName(root.Name()) {}

    void Apply(const Assignment& a) {
        // The old value is saved before the new one is set, so a setter that throws halfway is
        // undone as well. The saved pointer leads into the plan, which has to outlive this object.
        FReplaced.emplace_back(&a, a.chain.back()->Get(Holder(FRoot, a)));
        shelltree::Apply(FRoot, a);
    }

    // The newest first, so a setter that changed another value is undone before that one.
    void Restore() noexcept {
        // If Caption went from 'A' to 'B' to 'C', the saved values are 'A' and 'B'; going
        // backwards sets 'B' first and ends with 'A'.
        for (auto it = FReplaced.rbegin(); it != FReplaced.rend(); ++it) {
            try {
                it->first->chain.back()->Set(Holder(FRoot, *it->first), it->second);
            } catch (...) {
                // The caller hears of the first failure; a value refused again stays as it is.
            }
        }
        FRoot.SetName(FName);
    }

private:
    TComponent& FRoot;
    std::string FName;
    std::vector<std::pair<const Assignment*, TPropValue>> FReplaced;
};

} // namespace

// The builder lives in TReader's scope so that it may set the loading states.
void TReader::ReadRootComponent(TComponent& root, std::string_view resource) {
    const StoredObject stored = Parser(resource).ParseResource();
    const Plan plan = Checker(root).CheckRoot(stored);

    // Index 0 is the root, and a parent comes before its children; the clean-up below relies on
    // both.
    std::vector<TComponent*> loading{&root}; // in creation order
    std::vector<const TFieldInfo*> fields;
    auto begin = [](TComponent& c) {
        c.SetComponentState(csLoading, true);
        c.SetComponentState(csReading, true);
    };
    // Held in a std::function because the lambda calls itself through this name.
    std::function<void(const Plan&, TComponent*)> build = [&](const Plan& p,
                                                              TComponent* enclosing) {
        TComponent* c = nullptr;
        AtLine(p.source->line, "creating " + p.cls->ClassName(), [&] { c = p.cls->Create(&root); });
        // Recorded before its name, field, parent and values are set, so that a failure in one of
        // these still gets it deleted.
        loading.push_back(c);
        begin(*c);
        c->SetName(p.source->name);
        if (p.field) {
            p.field->Assign(root, c);
            fields.push_back(p.field);
        }
        // A component that is no control gets no parent, just the root as its owner.
        if (auto* control = dynamic_cast<TControl*>(c))
            control->SetParent(dynamic_cast<TWinControl*>(enclosing));
        for (const Assignment& a : p.assignments)
            Apply(*c, a);
        for (const Plan& child : p.children)
            build(child, c);
    };

    RootValues rootValues(root);
    begin(root);
    root.SetName(stored.name);
    try {
        for (const Assignment& a : plan.assignments)
            rootValues.Apply(a);
        for (const Plan& child : plan.children)
            build(child, &root);
    } catch (...) {
        // The fields are cleared first, so the root does not point at components that are already
        // deleted.
        for (const TFieldInfo* field : fields)
            field->Assign(root, nullptr);
        // Backwards, so nested components go before those that hold them, and down to index 1,
        // which spares the caller's root. With three entries, i is 2 and then 1.
        for (std::size_t i = loading.size(); i-- > 1;)
            delete loading[i];
        rootValues.Restore(); // still loading, so putting values back fires no events
        root.SetComponentState(csReading, false);
        root.SetComponentState(csLoading, false);
        throw;
    }
    // csReading is cleared on all components before the first Loaded runs, so a Loaded that looks
    // at another component finds its values in. Loaded then runs in creation order, the root
    // first.
    for (TComponent* c : loading)
        c->SetComponentState(csReading, false);
    for (TComponent* c : loading)
        c->Loaded();
}

} // namespace shelltree
