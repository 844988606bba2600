-- Movement of every item over a period at the shops and godowns asked for: stock before the period, what
-- came in from vendors, went to customers, came back, moved between locations and was issued or adjusted,
-- and the stock at its end. Parameters: :strCategoryId and :strBrandID (comma-joined ids, empty for all),
-- :intItemID (0 = every item), :strFromDate, :strToDate (yyyymmdd), :strShopId and :strGodownId (comma-joined
-- location ids; an empty list does not restrict that kind of location).
WITH scoped AS (
    SELECT m.* FROM aStockMovement m
    WHERE m.MovementDate <= :strToDate
      AND ((m.ShopID IS NOT NULL AND (coalesce(:strShopId, '') = ''
                                      OR ',' || replace(:strShopId, ' ', '') || ',' LIKE '%,' || m.ShopID || ',%'))
        OR (m.GodownID IS NOT NULL AND (coalesce(:strGodownId, '') = ''
                                        OR ',' || replace(:strGodownId, ' ', '') || ',' LIKE '%,' || m.GodownID || ',%')))
)
SELECT i.ItemID, i.ItemCode, i.ItemDescription, i.Brand, i.ItemCategoryID, c.CategoryNameDescription, i.Active,
       sum(CASE WHEN s.MovementDate < :strFromDate THEN s.QtyIn - s.QtyOut ELSE 0 END) AS OpeningQty,
       sum(CASE WHEN s.MovementDate >= :strFromDate AND s.MovementType IN ('OPN', 'RCV') THEN s.QtyIn ELSE 0 END)
           AS ReceivedQty,
       sum(CASE WHEN s.MovementDate >= :strFromDate AND s.MovementType = 'SAL' THEN s.QtyOut ELSE 0 END) AS SoldQty,
       sum(CASE WHEN s.MovementDate >= :strFromDate AND s.MovementType = 'RET' THEN s.QtyIn ELSE 0 END)
           AS ReturnedQty,
       sum(CASE WHEN s.MovementDate >= :strFromDate AND s.MovementType = 'TIN' THEN s.QtyIn ELSE 0 END)
           AS TransferInQty,
       sum(CASE WHEN s.MovementDate >= :strFromDate AND s.MovementType = 'TOU' THEN s.QtyOut ELSE 0 END)
           AS TransferOutQty,
       sum(CASE WHEN s.MovementDate >= :strFromDate AND s.MovementType IN ('ISS', 'ADJ') THEN s.QtyIn - s.QtyOut
                ELSE 0 END) AS AdjustedQty,
       sum(s.QtyIn - s.QtyOut) AS ClosingQty,
       sum((s.QtyIn - s.QtyOut) * s.UnitCost) AS ClosingValue
FROM scoped s
JOIN aItem i ON i.ItemID = s.ItemID
JOIN aItemCategory c ON c.ItemCategoryID = i.ItemCategoryID
WHERE (coalesce(:strCategoryId, '') = ''
       OR ',' || replace(:strCategoryId, ' ', '') || ',' LIKE '%,' || i.ItemCategoryID || ',%')
  AND (coalesce(CAST(:intItemID AS INTEGER), 0) = 0 OR i.ItemID = CAST(:intItemID AS INTEGER))
  AND (coalesce(:strBrandID, '') = '' OR i.Brand IN (SELECT b.BrandName FROM aBrandMaster b
                                                    WHERE ',' || replace(:strBrandID, ' ', '') || ',' LIKE '%,' || b.BrandID || ',%'))
GROUP BY i.ItemID
ORDER BY c.CategoryNameDescription, i.ItemCode
