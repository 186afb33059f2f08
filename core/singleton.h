// A single instance of T made on first use through T's default constructor,
// kept for the whole process. For small stateless helpers; anything the
// hand-over must forget is a SingleInstance<T> (core/single_instance.h).
#pragma once

template <class T>
class Singleton {
 public:
  static T& get() {
    static T m_staticMe;
    return m_staticMe;
  }
};

// A base object with a tick.
class CBaseObject {
 public:
  virtual ~CBaseObject() = default;
  virtual bool ProcessTick(float /*deltaTime*/) { return true; }
};
