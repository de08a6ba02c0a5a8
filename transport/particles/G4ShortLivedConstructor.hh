#ifndef G4ShortLivedConstructor_hh
#define G4ShortLivedConstructor_hh

// Makes the quarks, the gluon and the delta(1232)++, which live too briefly
// to be tracked.
class G4ShortLivedConstructor
{
public:
  static void ConstructParticle();
};

#endif
