#!/usr/bin/perl
# Writes the basis definition file of every edition from the master list
# data/basis/basis_master.txt: a file takes the entries that one of its editions serves, in the
# master list's order, with the master list's first five fields. The trees of library files are
# cut from them: a standard basis's ("Std" and the edition's file name) is its edition's "Basis for
# Capital Costs" branch, a schedule-data library's ("Tqn.txt") the "Scheduling" branch and a
# design-criteria library's ("DesCrit.txt") the "Design Criteria" branch; inside a library a
# table is only edited, so the entries keep only the Edit flag. Run after editing the list.
# Usage: make_basis_definitions.pl [source root]
use strict;
use warnings;

my $root = shift // '.';
my $folder = "$root/data/basis";

# The files, the editions each serves and whether it is the alternate basis.
my @files = (
    ['BasisWZY.txt', 'PQZ', 0], ['BasisWY.txt', 'PQ', 0], ['BasisZY.txt', 'PZ', 0],
    ['BasisPlexo.txt', 'P', 0], ['BasisTessary.txt', 'TZ', 0], ['BasisRXT.txt', 'R', 0],
    ['AltBasisWZY.txt', 'PQZ', 1], ['AltBasisWY.txt', 'PQ', 1], ['AltBasisZY.txt', 'PZ', 1],
    ['AltBasisPlexo.txt', 'P', 1],
);

open(my $master, '<', "$folder/basis_master.txt") or die "cannot read the master list: $!\n";
my @entries;
while (my $line = <$master>) {
    chomp $line;
    next unless $line =~ /^:/;
    my @fields = split /\|/, $line, -1;
    die "master list line $.: seven fields expected\n" unless @fields == 7;
    push @entries, \@fields;
}
close $master;

# The entries of a file serving these editions, as definition lines.
sub edition_lines {
    my ($editions, $alternate) = @_;
    my @lines;
    for my $entry (@entries) {
        my ($title, $number, $flags, $key, $description, $served, $variant) = @$entry;
        next if $variant eq ($alternate ? 'M' : 'A');
        next unless $served eq '*' || grep { index($served, $_) >= 0 } split //, $editions;
        push @lines, join('|', $title, $number, $flags, $key, $description);
    }
    return @lines;
}

# The branch under the entry titled $top, raised so that it is the root, with only the Edit flag.
sub branch_lines {
    my ($top, @lines) = @_;
    my @branch;
    my $depth;
    for my $line (@lines) {
        my ($colons) = $line =~ /^(:+)/;
        my $level = length $colons;
        if (!defined $depth) {
            $depth = $level if substr($line, $level) =~ /^\Q$top\E\|/;
            next unless defined $depth;
        } elsif ($level <= $depth) {
            last;
        }
        my @fields = split /\|/, substr($line, $depth - 1), -1;
        $fields[2] = $fields[1] >= 20000 ? '1000' : '0000';
        push @branch, join('|', @fields);
    }
    die "no branch $top in the master list\n" unless @branch;
    return @branch;
}

sub write_definition {
    my ($name, @lines) = @_;
    my $path = "$folder/$name";
    open(my $out, '>', "$path.tmp") or die "cannot write $path: $!\n";
    print $out "Basis definition of the project-basis tree, made from basis_master.txt.\n";
    print $out "Lines that do not start with ':' are not read.\n";
    print $out "$_\n" for @lines;
    close $out or die "cannot write $path: $!\n";
    rename("$path.tmp", $path) or die "cannot replace $path: $!\n";
}

for my $file (@files) {
    my ($name, $editions, $alternate) = @$file;
    write_definition($name, edition_lines($editions, $alternate));
}
for my $file (['BasisZY.txt', 'PZ'], ['BasisPlexo.txt', 'P'], ['BasisTessary.txt', 'TZ'], ['BasisRXT.txt', 'R']) {
    my ($name, $editions) = @$file;
    write_definition("Std$name", branch_lines('Basis for Capital Costs', edition_lines($editions, 0)));
}
write_definition('Tqn.txt', branch_lines('Scheduling', edition_lines('Q', 0)));
write_definition('DesCrit.txt', branch_lines('Design Criteria', edition_lines('ZR', 0)));
