#!/usr/bin/perl
# Fails, naming file and line, where a command, menu or template id of platform/afxres.h or
# resources/resource_ids.h is written as a bare number in a C++ source instead of by its name.
#
# Scope, chosen so that the check has no false hits:
# - Every .h and .cpp file of the tree except the two headers, build folders and data/ (installed
#   data, golden files and fuzz seeds are not C++ and are not read).
# - Comments, string and character literals are skipped: a comment may say which id it means.
#   A string that is nothing but a number above 32768 counts as that number (the end-to-end
#   tests' scripts name commands that way); lower numbers in strings are dialog control ids.
# - Only decimal numbers are read: the hexadecimal ones are record tags, flags and window ids
#   (AFX_IDW_TOOLBAR is 0xE800, the value of ID_VIEW_TOOLBAR by design).
# - Ids above 32768 (0x8000, where command ids start) are checked in every file: nothing else the
#   program counts or measures lands on those values often enough to matter.
# - Ids up to 32768 (menus and templates 128-7004, the File menu's 1004-1080, the combo box 120)
#   share their values with dialog control ids, string ids, buffer sizes and colours, so they
#   are checked only where numbers are commands and menus: the resource tables (not the dialog
#   templates), app/ and the tests of app/ and of the whole program (tests/app, tests/e2e), and
#   in any file on a line that routes a command or makes a document template (ON_COMMAND,
#   WM_COMMAND, CMultiDocTemplate ...); and only when not a power of two (128, 1024 and 32768
#   are sizes far more often than ids).
# Usage: check_ids.pl [source root]; exits 1 after listing every hit.
use strict;
use warnings;

my $root = shift // '.';
my @headers = ('platform/afxres.h', 'resources/resource_ids.h');
my $highStart = 0x8000;
my @lowScope = (qr{^app/}, qr{^resources/(?!dialogs\.cpp$)}, qr{^tests/app/}, qr{^tests/e2e/});
# Lines that name a command, menu or template whatever file they are in.
my $idContext = qr{\b(ON_COMMAND\w*|ON_UPDATE_COMMAND_UI\w*|WM_COMMAND|\w*DocTemplate|MAKE_TEMPLATE|GetResourceID|LoadFrame|Register\w*Resource|AfxRegisterString)\b};

my %names;    # value -> name
for my $header (@headers) {
    open(my $in, '<', "$root/$header") or die "$header: $!\n";
    while (<$in>) {
        $names{$2} //= $1 if /\bconstexpr\s+UINT\s+(\w+)\s*=\s*(\d+)\s*;/;
    }
}
die "no ids read from @headers\n" unless %names;

# The source with comments and literals blanked out (a string of a number above 32768 kept as
# that number), line breaks kept.
sub CodeOnly
{
    my ($text) = @_;
    $text =~ s{(/\*.*?\*/)|(//[^\n]*)|("(?:\\.|[^"\\\n])*")|('(?:\\.|[^'\\\n])*')|(R"(\w*)\(.*?\)\6")}{
        my $m = $&;
        if ($m =~ /^"(\d+)"$/ && $1 > $highStart) {
            " $1 ";
        } else {
            $m =~ s/[^\n]//g;
            $m;
        }
    }gse;
    return $text;
}

sub Checks
{
    my ($path, $line, $value) = @_;
    return 1 if $value > $highStart;
    return 0 if ($value & ($value - 1)) == 0;
    return 1 if $line =~ $idContext;
    return scalar grep { $path =~ $_ } @lowScope;
}

# The C++ sources under a folder, as paths relative to the root (perl-base only: no File::Find).
sub Sources
{
    my ($folder) = @_;
    opendir(my $dir, $folder eq '' ? $root : "$root/$folder") or die "$folder: $!\n";
    my @found;
    for my $entry (sort grep { !/^\./ } readdir $dir) {
        my $rel = $folder eq '' ? $entry : "$folder/$entry";
        if (-d "$root/$rel") {
            push @found, Sources($rel) unless $rel =~ m{^(build[^/]*|data)$};
        } elsif ($entry =~ /\.(h|cpp)$/ && !grep { $_ eq $rel } @headers) {
            push @found, $rel;
        }
    }
    return @found;
}

my $hits = 0;
for my $path (Sources('')) {
    open(my $in, '<', "$root/$path") or die "$path: $!\n";
    my $code = CodeOnly(do { local $/; <$in> });
    my $line = 0;
    for my $text (split /\n/, $code, -1) {
        ++$line;
        while ($text =~ /(?<![\w.'])(\d+)(?![\w.'])/g) {
            my $value = $1;
            next unless exists $names{$value} && Checks($path, $text, $value);
            print "$path:$line: $value is $names{$value}; use the name\n";
            ++$hits;
        }
    }
}
exit($hits ? 1 : 0);
